// What the settings dialog reaches of the main window: its sound thread, for the play buttons,
// and its tooltips, switched on or off by OK.
#pragma once

#include <string>

namespace qv {

class SettingsOwner {
 public:
  virtual ~SettingsOwner() = default;
  // The sound thread's two paths become these, and it is woken (a request while it plays is lost).
  virtual void PlaySounds(const std::string& first, const std::string& second) = 0;
  virtual void ActivateTooltips(bool active) = 0;
};

}  // namespace qv
