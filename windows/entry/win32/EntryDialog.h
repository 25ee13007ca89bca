// The entry dialog on Win32: the controls of the platform-free state, the preview shown as the
// user types.
#pragma once

#include <windows.h>

#include "windows/entry/EntryDialogModel.h"

namespace qv {

class ReminderCore;

// Modal over owner; true on OK, with the user's fields and target in state.
bool RunEntryDialog(HINSTANCE instance, HWND owner, const ReminderCore& core, EntryDialogState& state);

}  // namespace qv
