// The window port on Win32: placement, cursor, region, tray icon, timers, the tooltip control,
// the main pop-up menu with its item pictures and the shell's "open".
// Owns the menu, the tray icons, the drag cursors, the skin cursor and the tooltip window.
// The tooltip control is made when the mouse first comes over the window: until then the tools
// are only recorded, and a start that nobody points at never loads the common controls.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/WindowHost.h"

namespace qv {

// The program's resource numbers the host loads: its pop-up menu with a picture per item, the
// two tray icons, the two drag cursors, and the command the skin items are inserted before.
struct WindowHostResources {
  struct MenuPicture {
    int bitmap;
    UINT item;  // a command, or a position in the pop-up with MF_BYPOSITION
    UINT by;
  };
  int menu = 0;
  MenuPicture pictures[6] = {};
  int trayIcon = 0;
  int blinkIcon = 0;
  int dragCursor = 0;
  int dragAlternativeCursor = 0;
  int chooseSkinCommand = 0;
};

class Win32WindowHost final : public WindowHost {
 public:
  // Loads the menu with its pictures, the icons and the cursors from instance.
  Win32WindowHost(HINSTANCE instance, HWND window, const WindowHostResources& resources);
  ~Win32WindowHost() override;
  Win32WindowHost(const Win32WindowHost&) = delete;
  Win32WindowHost& operator=(const Win32WindowHost&) = delete;

  // The loaded menu (the language layer renames its items).
  HMENU Menu() const { return menu_; }
  // The message loop hands over every message: the main window's mouse messages go on to the
  // tooltip control, which the first of them brings into being.
  void RelayToTooltip(MSG& message);

  // The mouse position in client coordinates, as the window's mouse messages report it.
  // CursorInClient answers from it: the scroll thread asks every 20 ms, and asking the system
  // (GetCursorPos) costs a round trip to the display under Wine. Messages arrive while the
  // mouse is over the window or captured by it; WM_MOUSELEAVE puts the point outside.
  void NoteMouse(Point client);
  void NoteMouseLeft();

  void MoveWindow(Point topLeftOnScreen) override;
  void PlaceWindow(Point topLeftOnScreen, int width, int height) override;
  Point WindowTopLeft() override;
  ScreenSize Screen() override;
  int Dpi() override;
  std::vector<Rect> Monitors() override;
  void ShowWindow() override;
  void HideWindow() override;
  void BringToForeground() override;
  void Invalidate() override;
  void DestroyWindow() override;

  Point CursorInClient() override;
  void TakeRealCursorPlace() override;
  Point CursorOnScreen() override;
  Point ClientToScreen(Point p) override;
  void SetCursorOnScreen(Point p) override;
  void SetCursor(CursorKind kind) override;
  void UseSkinCursor(const CursorSource& skinCursor) override;
  void Capture() override;
  void ReleaseCapture() override;

  void SetRegion(const std::vector<Point>& polygon) override;

  bool AddTrayIcon(TrayIcon icon, const std::string& tip) override;
  void ModifyTrayIcon(TrayIcon icon, const std::string& tip) override;
  void DeleteTrayIcon() override;
  void ShowTrayBalloon(const std::string& title, const std::string& text) override;

  void StartTimer(int id, int periodMs) override;
  void KillTimer(int id) override;

  void CreateTooltips() override;
  bool HasTools() override;
  void AddTool(int id, const Rect& area, const std::string& text) override;
  void SetToolRect(int id, const Rect& area) override;
  void SetToolText(int id, const std::string& text) override;
  void SetTooltipTimes(int autoPopMs, int maxWidth) override;
  void ActivateTooltips(bool active) override;

  void ShowMainMenu(Point topLeftOnScreen) override;
  void InsertSkinMenuItem(int command, const std::string& text, bool checked) override;
  void RemoveMenuItem(int command) override;
  void CheckMenuItem(int command, bool checked) override;
  int ShowListMenu(const std::vector<std::string>& texts, int firstCommand, Point onScreen) override;

  void OpenWithShell(const std::string& target) override;
  void OpenPage(const std::string& path, const std::string& section) override;
  void ServeSentMessages() override;

 private:
  struct Tool {
    Rect area;
    std::string text;
  };

  bool SendTray(DWORD action, TrayIcon icon, const std::string& tip);
  bool OnWindowThread() const;
  void MakeTooltipControl();
  void SendTool(HWND control, UINT message, int id, const Tool& tool);

  HINSTANCE instance_;
  int chooseSkinCommand_;
  HWND window_;
  HMENU menu_ = nullptr;
  HBITMAP menuPictures_[6] = {};
  HICON normalIcon_ = nullptr;
  HICON blinkIcon_ = nullptr;
  HCURSOR dragCursor_ = nullptr;
  HCURSOR dragAlternativeCursor_ = nullptr;
  HCURSOR skinCursor_ = nullptr;
  bool skinCursorFromFile_ = false;  // a cursor loaded from a file is destroyed when replaced
  // The tools as the window last set them; the scroll thread sets the ticker's text, so they
  // are read and written under the mutex. No message is sent while it is held: the other
  // thread may be waiting for it.
  std::mutex toolsMutex_;
  std::map<int, Tool> tools_;
  int autoPopMs_ = -1;  // -1: the control's own times
  int maxTipWidth_ = -1;
  bool tooltipsActive_ = true;
  bool tooltipsWanted_ = false;  // the user-interface thread's own
  std::atomic<HWND> tooltip_{nullptr};
  static constexpr int kOutside = -32768;
  std::atomic<std::uint64_t> lastMouse_{(static_cast<std::uint64_t>(static_cast<std::uint32_t>(kOutside)) << 32) |
                                        static_cast<std::uint32_t>(kOutside)};
  bool trackingLeave_ = false;  // the user-interface thread's own
};

}  // namespace qv
