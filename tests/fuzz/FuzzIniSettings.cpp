// Fuzz harness: a portable copy's settings file of any bytes — read, written and read again to
// the same values; read by the store, the program's settings read from it and saved back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/IniRegistry.h"
#include "engine/IniSettingsFile.h"
#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "resources/StringIds.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // What is written reads back as many values of the same kinds; and once written, exactly
  // as itself. (The first writing may change a byte that is no Windows-1251 character, 0x98,
  // into '?', when the file has to change its encoding to read back at all.)
  const qv::IniSettings read = qv::ParseIniSettings(bytes);
  const std::string written = qv::FormatIniSettings(read);
  const qv::IniSettings again = qv::ParseIniSettings(written);
  if (again.values.size() != read.values.size()) __builtin_trap();
  for (std::size_t i = 0; i < read.values.size(); ++i) {
    if (again.values[i].value.kind != read.values[i].value.kind) __builtin_trap();
  }
  const qv::IniSettings third = qv::ParseIniSettings(qv::FormatIniSettings(again));
  if (third.values.size() != again.values.size() || third.preamble != again.preamble) __builtin_trap();
  for (std::size_t i = 0; i < again.values.size(); ++i) {
    if (third.values[i].name != again.values[i].name || third.values[i].value.data != again.values[i].value.data) {
      __builtin_trap();
    }
  }

  qv::test::MemoryFileSystem files;
  qv::test::MemoryRegistry system;
  qv::BuiltinStringSource strings;
  files.files["D:\\Q\\quilvesp.ini"] = bytes;
  qv::IniRegistry store(files, "D:\\Q\\quilvesp.ini", strings.Load(qv::kStringSettingsKeyPath), system, {});
  qv::ReminderCore core(qv::CorePorts{&store, &files, &strings, nullptr, "D:\\Q\\quilvesp.exe"});
  if (!core.ReadStoredSettings()) __builtin_trap();
  if (core.Settings.InformBefore < 0 || core.Settings.InformBefore > 364 || static_cast<int>(core.Settings.Speed) < 0 ||
      static_cast<int>(core.Settings.Speed) > 2)
    __builtin_trap();
  core.SaveSettings(1, 1, 2001);
  if (system.Find(qv::RegistryRoot::CurrentUser, strings.Load(qv::kStringSettingsKeyPath))) __builtin_trap();
  return 0;
}
