// Placeholder until the calendar is built: it never opens.
#include "windows/calendar/win32/CalendarWindow.h"

namespace qv {

CalendarWindow::CalendarWindow(HINSTANCE instance, HWND owner, ReminderCore& core)
    : instance_(instance), owner_(owner), core_(core) {}
CalendarWindow::~CalendarWindow() { Close(); }
bool CalendarWindow::IsOpen() const { return hwnd_ != nullptr; }
void CalendarWindow::Open() {}
void CalendarWindow::Close() {}

}  // namespace qv
