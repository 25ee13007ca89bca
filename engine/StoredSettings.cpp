// The stored settings table, made from engine/Settings.def, and the read and write of one row.
#include "engine/StoredSettings.h"

#include "engine/SettingsValues.h"

namespace qv {
namespace {

// The number a switch, a number and a choice are stored as, and back.
template <bool Settings::*member>
int SwitchNumber(const Settings& s) {
  return s.*member ? 1 : 0;
}
template <bool Settings::*member>
void SetSwitch(Settings& s, int v) {
  s.*member = v != 0;
}
template <int Settings::*member>
int Number(const Settings& s) {
  return s.*member;
}
template <int Settings::*member>
void SetNumber(Settings& s, int v) {
  s.*member = v;
}
template <typename Choice, Choice Settings::*member>
int ChoiceNumber(const Settings& s) {
  return static_cast<int>(s.*member);
}
template <typename Choice, Choice Settings::*member>
void SetChoice(Settings& s, int v) {
  s.*member = static_cast<Choice>(v);
}

// Location and the last day are not here: the first is compared with where the program runs,
// the second comes from the clock at exit; ReminderCore handles both by name.
constexpr StoredSetting kTable[] = {
#define QV_SWITCH(name, byDefault, ...) \
  {#name, &Settings::name, nullptr, SwitchNumber<&Settings::name>, SetSwitch<&Settings::name>, byDefault, 0, 1},
#define QV_NUMBER(name, byDefault, min, max, ...) \
  {#name, nullptr, nullptr, Number<&Settings::name>, SetNumber<&Settings::name>, byDefault, min, max},
#define QV_CHOICE(name, type, byDefault, last, ...) \
  {#name,                                           \
   nullptr,                                         \
   nullptr,                                         \
   ChoiceNumber<type, &Settings::name>,             \
   SetChoice<type, &Settings::name>,                \
   static_cast<int>(type::byDefault),               \
   0,                                               \
   static_cast<int>(type::last)},
#define QV_TEXT(name, ...) {#name, nullptr, &Settings::name, nullptr, nullptr, 0, 0, 0},
#include "engine/Settings.def"
#undef QV_SWITCH
#undef QV_NUMBER
#undef QV_CHOICE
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

const char* StoredSettingName(std::string Settings::*text) {
  for (const StoredSetting& setting : kTable) {
    if (setting.text == text) return setting.name;
  }
  return "";
}

bool ReadStoredSetting(RegistryKey& key, const StoredSetting& setting, Settings& settings) {
  if (setting.text) return ReadStringValue(key, setting.name, settings.*setting.text);
  int value = 0;
  if (!ReadNumberValue(key, setting.name, value, setting.min, setting.max)) return false;
  setting.setNumber(settings, value);
  return true;
}

bool WriteStoredSetting(RegistryKey& key, const StoredSetting& setting, const Settings& settings) {
  if (setting.text) return WriteStringValue(key, setting.name, settings.*setting.text);
  return WriteNumberValue(key, setting.name, setting.number(settings));
}

}  // namespace qv
