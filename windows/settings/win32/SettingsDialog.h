// The settings dialog with its pages, run modally over the main window.
#pragma once

#include <windows.h>

namespace qv {

class ReminderCore;

// Runs the dialog on the core's settings; true when it ended with OK and the settings changed
// in the core (the caller recomposes the panes).
bool RunSettingsDialog(HINSTANCE instance, HWND owner, ReminderCore& core);

}  // namespace qv
