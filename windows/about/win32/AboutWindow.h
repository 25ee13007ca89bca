// The about window: a skinned window over the main window with the credits text and two
// links, opened from the about button or the menu.
#pragma once

#include <windows.h>

namespace qv {

class ReminderCore;

class AboutWindow {
 public:
  AboutWindow(HINSTANCE instance, HWND owner, ReminderCore& core);
  ~AboutWindow();
  AboutWindow(const AboutWindow&) = delete;
  AboutWindow& operator=(const AboutWindow&) = delete;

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
