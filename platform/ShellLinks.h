// Port: shell shortcuts (link files) that start a target with arguments. The Win32 adapter writes
// real shell links; where no adapter is given (the native build) the program makes no shortcuts.
#pragma once

#include <string>

namespace qv {

class ShellLinks {
 public:
  virtual ~ShellLinks() = default;

  // Bracket a run of CreateShortcut calls on the calling thread: the Win32 link object needs the
  // component system initialised there, and it is released again at EndLinks.
  virtual void BeginLinks() = 0;
  virtual void EndLinks() = 0;

  // Writes the link file at linkPath (an existing one is replaced) pointing at target with the
  // arguments (empty for none). False when the link could not be made or saved.
  virtual bool CreateShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments) = 0;
};

}  // namespace qv
