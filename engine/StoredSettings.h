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
  std::string Settings::*text;  // a text, or null
  // Anything but a text as the number stored: a switch 0 or 1, a choice its enumerator's
  // number; null for a text.
  int (*number)(const Settings&);
  void (*setNumber)(Settings&, int);
  int defaultNumber;  // texts default to empty
  int min;            // a number read is clamped to [min, max] unless both are 0; a switch to
  int max;            // [0, 1], a choice to its enumerators
};

// In the order they are read and written.
std::span<const StoredSetting> StoredSettingTable();

// The value name of a switch or a text.
const char* StoredSettingName(bool Settings::*flag);
const char* StoredSettingName(std::string Settings::*text);

// One setting read from key into settings, clamped: false, and the member untouched, when the
// key holds no usable value of that name.
bool ReadStoredSetting(RegistryKey& key, const StoredSetting& setting, Settings& settings);
bool WriteStoredSetting(RegistryKey& key, const StoredSetting& setting, const Settings& settings);

}  // namespace qv
