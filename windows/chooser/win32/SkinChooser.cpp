// Placeholder until the skin chooser is built: it ends at once, as if cancelled.
#include "windows/chooser/win32/SkinChooser.h"

namespace qv {

std::optional<std::string> RunSkinChooser(HINSTANCE, HWND, ReminderCore&, const std::string&) {
  return std::nullopt;
}

}  // namespace qv
