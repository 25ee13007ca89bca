// The printing order of qvtool settings, from the stored settings table.
#include "tools/qvtool/SettingsOrder.h"

#include <algorithm>

#include "engine/StoredSettings.h"

namespace qv::tool {
namespace {

// Changes A to Z only, whatever the locale; bytes of Windows-1251 letters stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const char* b) {
  const std::string_view other(b);
  // The sizes are compared first, because std::equal would otherwise read past the end of a
  // shorter other.
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

std::vector<size_t> SettingsPrintOrder(const std::vector<std::string>& names) {
  std::vector<size_t> order;
  std::vector<bool> taken(names.size(), false);
  for (const StoredSetting& setting : StoredSettingTable()) {
    for (size_t i = 0; i < names.size(); ++i) {
      // Names that differ only in case both land at this setting, in their given order; taken
      // keeps each index from appearing twice.
      if (!taken[i] && SameName(names[i], setting.name)) {
        order.push_back(i);
        taken[i] = true;
      }
    }
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (!taken[i]) order.push_back(i);
  }
  return order;
}

}  // namespace qv::tool
