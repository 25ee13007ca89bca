// The one way the program hands a file or a link to the shell: the "open" verb, the desktop
// window as owner, no parameters or folder, shown normally. Whether it worked is not examined.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace qv {

inline void OpenWithShell(const std::string& target) {
  ShellExecuteA(GetDesktopWindow(), "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace qv
