// The main window's companion windows as the Win32 layer provides them. The about window, the
// calendar, the settings dialog and the skin chooser are not part of this build yet: opening
// them does nothing, and the settings dialog and the chooser end as if cancelled.
#pragma once

#include "app/logic/CompanionWindows.h"

namespace qv {

class Win32Companions final : public CompanionWindows {
 public:
  bool AboutOpen() override { return false; }
  void OpenAbout() override {}
  void CloseAbout() override {}
  void OpenCalendar() override {}
  bool RunSettings() override { return false; }
  std::optional<std::string> ChooseSkin(const std::string&) override { return std::nullopt; }
};

}  // namespace qv
