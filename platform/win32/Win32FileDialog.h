// The open-file dialog as the program asks for it: one set-up of OPENFILENAMEA for the sound
// and file-list buttons of the settings dialog and the skin chooser.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

namespace qv {

// An open-file dialog over a name buffer. The filter is "name|pattern|...||" (empty: none); it
// is kept here in the form the dialog takes, so it lives as long as the dialog's settings.
class OpenFileDialog {
 public:
  OpenFileDialog(HWND owner, const std::string& filter, char* names, DWORD capacity, DWORD flags);
  OpenFileDialog(const OpenFileDialog&) = delete;
  OpenFileDialog& operator=(const OpenFileDialog&) = delete;

  // For the few settings only one caller makes (a title, a child template with its hook).
  OPENFILENAMEA& Settings() { return settings_; }
  // True when the user chose; the names are then in the buffer.
  bool Run();

 private:
  std::string filter_;
  OPENFILENAMEA settings_{};
};

}  // namespace qv
