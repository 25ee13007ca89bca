// The settings dialog with its pages, run modally over the main window.
#pragma once

#include <windows.h>

namespace qv {

class ReminderCore;
class SettingsOwner;

// Runs the dialog on the core's settings; true when it ended with OK and the settings changed
// in the core (the caller recomposes the panes). The play buttons and the tooltip switch act
// on the main window through its owner interface.
bool RunSettingsDialog(HINSTANCE instance, HWND owner, ReminderCore& core, SettingsOwner& mainWindow);

}  // namespace qv
