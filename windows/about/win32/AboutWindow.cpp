// Placeholder until the about window is built: it never opens.
#include "windows/about/win32/AboutWindow.h"

namespace qv {

AboutWindow::AboutWindow(HINSTANCE instance, HWND owner, ReminderCore& core)
    : instance_(instance), owner_(owner), core_(core) {}
AboutWindow::~AboutWindow() { Close(); }
bool AboutWindow::IsOpen() const { return hwnd_ != nullptr; }
void AboutWindow::Open() {}
void AboutWindow::Close() {}

}  // namespace qv
