// The calendar window: a draggable year calendar with Sundays and holidays marked, opened
// from the date field or F4.
#pragma once

#include <windows.h>

namespace qv {

class ReminderCore;

class CalendarWindow {
 public:
  CalendarWindow(HINSTANCE instance, HWND owner, ReminderCore& core);
  ~CalendarWindow();
  CalendarWindow(const CalendarWindow&) = delete;
  CalendarWindow& operator=(const CalendarWindow&) = delete;

  bool IsOpen() const;
  void Open();  // nothing when it is already open
  void Close();

 private:
  HINSTANCE instance_;
  HWND owner_;
  ReminderCore& core_;
  HWND hwnd_ = nullptr;
};

}  // namespace qv
