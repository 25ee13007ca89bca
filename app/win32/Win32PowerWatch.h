// Win32PowerWatch: tells the main window's logic when nothing of it can be seen (the session
// locked, the display off) and when the computer wakes from a sleep. Registers the window for
// those notifications while it lives.
#pragma once

#include <windows.h>

namespace qv {

class MainWindowLogic;

class Win32PowerWatch {
 public:
  explicit Win32PowerWatch(HWND window);
  ~Win32PowerWatch();
  Win32PowerWatch(const Win32PowerWatch&) = delete;
  Win32PowerWatch& operator=(const Win32PowerWatch&) = delete;

  // True when the message was one of these notifications, passed on to the logic.
  bool Translate(UINT message, WPARAM wParam, LPARAM lParam, MainWindowLogic& logic) const;

 private:
  HWND window_;
  bool sessionRegistered_ = false;
  void* displayRegistration_ = nullptr;
};

}  // namespace qv
