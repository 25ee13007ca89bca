// The shortcut port on Win32: the shell's link object through its ANSI interface, saved through
// its persist-file interface.
#pragma once

#include "platform/ShellLinks.h"

namespace qv {

// Used on the user-interface thread only: BeginLinks remembers whether it must release the
// component system at EndLinks.
class Win32ShellLinks final : public ShellLinks {
 public:
  void BeginLinks() override;
  void EndLinks() override;
  bool CreateShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments) override;

 private:
  bool initialised_ = false;
};

}  // namespace qv
