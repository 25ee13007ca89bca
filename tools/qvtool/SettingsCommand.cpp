// qvtool settings: prints the values of the program's settings key as they are stored — numbers
// as integers, texts as they are, anything else in hexadecimal — the settings in the order of
// their table first (Windows build only).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/qvtool/Commands.h"
#include "tools/qvtool/SettingsOrder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace qv::tool {

#ifdef _WIN32
namespace {

std::string Hex(const BYTE* data, DWORD size) {
  std::string out;
  char piece[4];
  for (DWORD i = 0; i < size; ++i) {
    std::snprintf(piece, sizeof piece, "%02x", data[i]);
    out += piece;
  }
  return out;
}

const char* KindName(DWORD type) {
  switch (type) {
    case REG_SZ:
      return "REG_SZ";
    case REG_BINARY:
      return "REG_BINARY";
    case REG_DWORD:
      return "REG_DWORD";
    default:
      return "OTHER";
  }
}

std::string ValueText(DWORD type, const BYTE* data, DWORD size) {
  if ((type == REG_BINARY || type == REG_DWORD) && size == 4) {
    int number = 0;
    std::memcpy(&number, data, 4);
    return std::to_string(number);
  }
  if (type == REG_SZ) {
    std::string value(reinterpret_cast<const char*>(data), size);
    // The A functions hand texts back with a terminating zero whether or not one is stored.
    if (!value.empty() && value.back() == '\0') value.pop_back();
    return value;
  }
  return Hex(data, size);
}

}  // namespace

int RunSettings(const Arguments& arguments, Console& console) {
  if (!arguments.operands.empty()) {
    console.err.Printf("qvtool settings: unexpected argument '%s'\n", FromNative(arguments.operands[0]).c_str());
    return 2;
  }
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Vornell\\Q!v\\3.x", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    console.err.Printf("qvtool settings: the settings key does not exist\n");
    return 1;
  }
  std::vector<std::string> names, lines;
  for (DWORD index = 0;; ++index) {
    char name[16384];
    DWORD nameLength = sizeof name;
    BYTE data[65536];
    DWORD size = sizeof data;
    DWORD type = 0;
    LONG rc = RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &size);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    names.emplace_back(name, nameLength);
    lines.push_back(names.back() + "\t" + KindName(type) + "\t" + std::to_string(size) + "\t" +
                    ValueText(type, data, size));
  }
  for (size_t i : SettingsPrintOrder(names)) console.out.Printf("%s\n", lines[i].c_str());
  RegCloseKey(key);
  return 0;
}

#else

int RunSettings(const Arguments&, Console& console) {
  console.err.Printf("qvtool: 'settings' needs the Windows build (qvtool.exe under Windows or Wine)\n");
  return 2;
}

#endif

}  // namespace qv::tool
