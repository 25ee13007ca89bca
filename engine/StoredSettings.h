// The settings the program keeps in its settings key, one row each, made from
// engine/Settings.def: value name, kind, the member of Settings, default and the range a read is
// clamped to. Reset, read and write walk this one table.
#pragma once

#include <span>
#include <string>

#include "engine/Settings.h"

namespace qv {

class RegistryKey;

struct StoredSetting {
  const char* name;             // the value name
  bool Settings::*flag;         // a switch, or null
  int Settings::*number;        // a number, or null
  std::string Settings::*text;  // a text, or null
  int defaultNumber;            // 0 or 1 for a switch; texts default to empty
  int min;                      // a number read is clamped to [min, max] unless both are 0;
  int max;                      // a switch to [0, 1]
};

// In the order they are read and written.
std::span<const StoredSetting> StoredSettingTable();

// The value name of a switch.
const char* StoredSettingName(bool Settings::*flag);

// One setting read from key into settings, clamped: false, and the member untouched, when the
// key holds no usable value of that name.
bool ReadStoredSetting(RegistryKey& key, const StoredSetting& setting, Settings& settings);
bool WriteStoredSetting(RegistryKey& key, const StoredSetting& setting, const Settings& settings);

}  // namespace qv
