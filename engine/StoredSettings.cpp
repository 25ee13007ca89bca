// The stored settings table, made from engine/Settings.def, and the read and write of one row.
#include "engine/StoredSettings.h"

#include "engine/SettingsValues.h"

namespace qv {
namespace {

// Location and the last day are not here: the first is compared with where the program runs,
// the second comes from the clock at exit; ReminderCore handles both by name.
constexpr StoredSetting kTable[] = {
#define QV_SWITCH(name, byDefault, ...) {#name, &Settings::name, nullptr, nullptr, byDefault ? 1 : 0, 0, 1},
#define QV_NUMBER(name, byDefault, min, max, ...) {#name, nullptr, &Settings::name, nullptr, byDefault, min, max},
#define QV_TEXT(name, ...) {#name, nullptr, nullptr, &Settings::name, 0, 0, 0},
#include "engine/Settings.def"
#undef QV_SWITCH
#undef QV_NUMBER
#undef QV_TEXT
};

}  // namespace

std::span<const StoredSetting> StoredSettingTable() { return kTable; }

const char* StoredSettingName(bool Settings::*flag) {
  for (const StoredSetting& setting : kTable) {
    if (setting.flag == flag) return setting.name;
  }
  return "";
}

bool ReadStoredSetting(RegistryKey& key, const StoredSetting& setting, Settings& settings) {
  if (setting.text) return ReadStringValue(key, setting.name, settings.*setting.text);
  if (setting.number) return ReadNumberValue(key, setting.name, settings.*setting.number, setting.min, setting.max);
  int flag = 0;
  if (!ReadNumberValue(key, setting.name, flag, setting.min, setting.max)) return false;
  settings.*setting.flag = flag != 0;
  return true;
}

bool WriteStoredSetting(RegistryKey& key, const StoredSetting& setting, const Settings& settings) {
  if (setting.text) return WriteStringValue(key, setting.name, settings.*setting.text);
  if (setting.number) return WriteNumberValue(key, setting.name, settings.*setting.number);
  return WriteNumberValue(key, setting.name, settings.*setting.flag ? 1 : 0);
}

}  // namespace qv
