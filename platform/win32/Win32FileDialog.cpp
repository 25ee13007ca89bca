// The open-file dialog set up once for every window that asks for files; the dialog DLL is bound
// at its first use.
#include "platform/win32/Win32FileDialog.h"

#include "platform/FileDialogFilter.h"
#include "platform/win32/Win32LateBound.h"
#include "platform/win32/Win32OwnedDialogs.h"

namespace qv {

OpenFileDialog::OpenFileDialog(HWND owner, const std::string& filter, char* names, DWORD capacity, DWORD flags)
    : filter_(DialogFilter(filter)) {
  settings_.lStructSize = sizeof settings_;
  settings_.hwndOwner = owner;
  settings_.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
  settings_.nFilterIndex = 1;
  settings_.lpstrFile = names;
  settings_.nMaxFile = capacity;
  settings_.Flags = flags;
}

bool OpenFileDialog::Run() {
  const OwnerEnabledState owner(settings_.hwndOwner);
  return late::GetOpenFileNameA(&settings_) != FALSE;
}

}  // namespace qv
