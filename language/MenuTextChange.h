// A new caption for one entry of the popup menu, worked out from the language file; the Win32
// layer applies the list to the menu it loaded (the platform-free code never touches it).
#pragma once

#include <string>

namespace qv {

struct MenuTextChange {
  enum class Target {
    Command,   // the entry with command id `id`, in the popup or in its skin submenu
    Position,  // the entry at position `id` of the first popup; only its caption changes
  };
  Target target = Target::Command;
  int id = 0;
  std::string text;

  bool operator==(const MenuTextChange&) const = default;
};

}  // namespace qv
