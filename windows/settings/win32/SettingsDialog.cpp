// Placeholder until the settings dialog is built: it ends at once, as if cancelled.
#include "windows/settings/win32/SettingsDialog.h"

namespace qv {

bool RunSettingsDialog(HINSTANCE, HWND, ReminderCore&) { return false; }

}  // namespace qv
