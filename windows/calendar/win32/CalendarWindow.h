// The calendar window: a draggable year calendar with Sundays and holidays marked, opened
// from the date field or F4.
#pragma once

#include <windows.h>

#include <memory>

namespace qv {

class ReminderCore;

class CalendarWindow {
 public:
  CalendarWindow(HINSTANCE instance, HWND owner, ReminderCore& core);
  ~CalendarWindow();
  CalendarWindow(const CalendarWindow&) = delete;
  CalendarWindow& operator=(const CalendarWindow&) = delete;

  bool IsOpen() const;
  void Open();  // brings the window to the front when it is already open
  void Close();

 private:
  // What lives while the window is open: its image, font, pen, texts, year and mouse state.
  // Made by Open, released when the window is destroyed.
  struct Session;

  HINSTANCE instance_;
  HWND owner_;
  ReminderCore& core_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<Session> session_;
};

}  // namespace qv
