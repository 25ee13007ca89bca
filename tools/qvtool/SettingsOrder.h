// The order in which qvtool settings prints the values of the settings key: the settings of
// engine/Settings.def in the table's order, then every other value (the file lists, Location,
// the last day) in the order the key gave them.
#pragma once

#include <string>
#include <vector>

namespace qv::tool {

// The indices of names, in printing order. Value names compare without regard to ASCII case,
// as the registry's do.
std::vector<size_t> SettingsPrintOrder(const std::vector<std::string>& names);

}  // namespace qv::tool
