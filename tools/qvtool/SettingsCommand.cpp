// qvtool settings: prints the values of the program's settings as they are stored — numbers as
// integers, texts as they are, anything else in hexadecimal: those of the registry's settings
// key (Windows build), or, given a portable copy's folder, those of its settings file; the
// settings in the order of their table first.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/IniSettingsFile.h"
#include "engine/PortableCopy.h"
#include "tools/qvtool/Commands.h"
#include "tools/qvtool/NativeFileSystem.h"
#include "tools/qvtool/SettingsOrder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace qv::tool {
namespace {

std::string Hex(const unsigned char* data, size_t size) {
  std::string out;
  char piece[4];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(piece, sizeof piece, "%02x", data[i]);
    out += piece;
  }
  return out;
}

// One stored value: size counts a text's terminating zero, as the registry reports it.
struct ShownValue {
  std::string name;
  ValueKind kind;
  std::string data;
  size_t size;
};

// One value as a line: name, kind, stored size and the value.
void PrintValue(Console& console, const std::string& name, ValueKind kind, const std::string& data, size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  std::string value;
  const char* kindName = "OTHER";
  if (kind == ValueKind::String) {
    kindName = "REG_SZ";
    value = data.substr(0, data.find('\0'));
  } else if ((kind == ValueKind::Binary || kind == ValueKind::Dword) && data.size() == 4) {
    kindName = kind == ValueKind::Binary ? "REG_BINARY" : "REG_DWORD";
    int number = 0;
    std::memcpy(&number, bytes, 4);
    value = std::to_string(number);
  } else {
    if (kind == ValueKind::Binary) kindName = "REG_BINARY";
    if (kind == ValueKind::Dword) kindName = "REG_DWORD";
    value = Hex(bytes, data.size());
  }
  console.out.Printf("%s\t%s\t%lu\t%s\n", name.c_str(), kindName, static_cast<unsigned long>(size), value.c_str());
}

void PrintValues(Console& console, const std::vector<ShownValue>& values) {
  std::vector<std::string> names;
  for (const ShownValue& v : values) names.push_back(v.name);
  for (size_t i : SettingsPrintOrder(names)) {
    const ShownValue& v = values[i];
    PrintValue(console, v.name, v.kind, v.data, v.size);
  }
}

// The settings file of a portable copy: the folder's quilvesp.ini, or the file named itself.
int PrintSettingsFile(const std::string& argument, Console& console) {
  NativeFileSystem files;
  std::string path = argument;
  if (!files.FileExists(path)) {
    if (!path.empty() && path.back() != files.Separator()) path += files.Separator();
    path += kPortableSettingsName;
  }
  std::string bytes;
  if (!files.ReadFile(path, bytes)) {
    console.err.Printf("qvtool settings: '%s' cannot be read: no portable copy's settings there\n",
                       FromNative(path).c_str());
    return 1;
  }
  std::vector<ShownValue> values;
  for (IniValue& value : ParseIniSettings(std::move(bytes)).values) {
    const size_t size = value.value.data.size() + (value.value.kind == ValueKind::String ? 1 : 0);
    values.push_back(ShownValue{value.name, value.value.kind, std::move(value.value.data), size});
  }
  PrintValues(console, values);
  return 0;
}

#ifdef _WIN32
ValueKind KindOf(DWORD type) {
  switch (type) {
    case REG_SZ:
      return ValueKind::String;
    case REG_BINARY:
      return ValueKind::Binary;
    case REG_DWORD:
      return ValueKind::Dword;
    default:
      return ValueKind::Other;
  }
}

int PrintRegistry(Console& console) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Vornell\\Q!v\\3.x", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    console.err.Printf("qvtool settings: the settings key does not exist\n");
    return 1;
  }
  std::vector<ShownValue> values;
  for (DWORD index = 0;; ++index) {
    char name[16384];
    DWORD nameLength = sizeof name;
    BYTE data[65536];
    DWORD size = sizeof data;
    DWORD type = 0;
    LONG rc = RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &size);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    values.push_back(ShownValue{name, KindOf(type), std::string(reinterpret_cast<const char*>(data), size), size});
  }
  RegCloseKey(key);
  PrintValues(console, values);
  return 0;
}
#endif

}  // namespace

int RunSettings(const Arguments& arguments, Console& console) {
  if (arguments.operands.size() > 1) {
    console.err.Printf("qvtool settings: unexpected argument '%s'\n", FromNative(arguments.operands[1]).c_str());
    return 2;
  }
  if (arguments.operands.size() == 1) return PrintSettingsFile(arguments.operands[0], console);
#ifdef _WIN32
  return PrintRegistry(console);
#else
  console.err.Printf(
      "qvtool: 'settings' without a folder needs the Windows build (qvtool.exe under Windows or Wine)\n");
  return 2;
#endif
}

}  // namespace qv::tool
