// The about window: a skinned child window inside the main window with the credits text and
// two links, opened from the about button or the menu. The object lives as long as the main
// window; the system window exists only while the about window is open.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/Win32Window.h"
#include "windows/about/AboutSession.h"

namespace qv {

class ReminderCore;

class AboutWindow final : public MessageTarget {
 public:
  // typedWord: the word typed on the main window, which an opening may use up.
  AboutWindow(HINSTANCE instance, HWND owner, ReminderCore& core, std::string& typedWord);
  ~AboutWindow() override;
  AboutWindow(const AboutWindow&) = delete;
  AboutWindow& operator=(const AboutWindow&) = delete;

  bool IsOpen() const;
  void Open();  // brings the window to the front when it is already open
  void Close();
  // Takes the place and size the skin in use gives, and is drawn again.
  void Place();

 private:
  void AttachWindow(HWND hwnd) override { hwnd_ = hwnd; }
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowGone() override;
  // Draws the whole face into dc (a surface of the window's size).
  void DrawFace(HDC dc, HDC screen);
  void DrawHiddenPicture(HDC dc, HDC screen);
  void DrawTexts(HDC dc);

  HINSTANCE instance_;
  HWND owner_;
  ReminderCore& core_;
  std::string& typedWord_;
  HWND hwnd_ = nullptr;
  // Per opening: made when the system window is created, dropped when it is gone.
  std::optional<AboutSession> session_;
};

}  // namespace qv
