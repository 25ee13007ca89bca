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

// A local page at one of its sections (an anchor; empty: the page's top). The shell's "open" of
// a page, or of a file: URL, hands the browser the file without the "#section", so the command
// the shell associates with .html pages is run with the page's file: URL itself; without such a
// command the page opens at its top.
void OpenPageAt(const std::string& path, const std::string& section);

// The file: URL of a local path of the ANSI code page, with the section as its fragment.
std::string FileUrl(const std::string& path, const std::string& section);

}  // namespace qv
