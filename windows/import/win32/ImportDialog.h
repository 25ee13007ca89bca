// The import dialog, run modally over the main window: a file dialog for contacts and
// calendars (unless the files are given, as by a drop), then the lines they give.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qv {

class ReminderCore;

// True when lines were written (the caller recomposes the panes). Cancel writes nothing.
bool RunImportDialog(HINSTANCE instance, HWND owner, ReminderCore& core, std::vector<std::string> sources);

}  // namespace qv
