// The skin chooser: a file dialog for skin archives that previews the archive under the cursor.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace qv {

class ReminderCore;

// Runs the chooser starting at the current skin path; the chosen archive's path on OK.
std::optional<std::string> RunSkinChooser(HINSTANCE instance, HWND owner, ReminderCore& core,
                                          const std::string& current);

}  // namespace qv
