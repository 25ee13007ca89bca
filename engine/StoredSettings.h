// The settings the program keeps in its settings key, one row each: value name, kind, default
// and the range a read is clamped to. Reset, read and write walk this one table.
#pragma once

#include <span>
#include <string>

namespace qv {

class ReminderCore;

struct StoredSetting {
  int nameId;                       // string resource of the value name
  int ReminderCore::*number;        // a number setting, or null
  std::string ReminderCore::*text;  // a text setting, or null
  int defaultNumber;                // texts default to empty
  int min;                          // a number read is clamped to [min, max] unless both are 0
  int max;
};

// In the order they are read and written.
std::span<const StoredSetting> StoredSettingTable();

}  // namespace qv
