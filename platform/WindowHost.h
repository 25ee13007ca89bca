// Port: what the main window's logic asks of its window — placement, visibility, the cursor
// and capture, the region, the tray icon, timers, the tooltip tools, the pop-up menus and
// the shell's "open". Coordinates are client coordinates unless a name says screen.
#pragma once

#include <string>
#include <vector>

#include "platform/Cursor.h"
#include "platform/Geometry.h"

namespace qv {

enum class CursorKind { Skin, Drag, DragAlternative };
enum class TrayIcon { Normal, Blink };

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Placement. MoveWindow keeps size and z-order; PlaceWindow sets position and size and
  // brings the window above the windows that are not top-most (and activates it).
  virtual void MoveWindow(Point topLeftOnScreen) = 0;
  virtual void PlaceWindow(Point topLeftOnScreen, int width, int height) = 0;
  virtual Point WindowTopLeft() = 0;
  virtual ScreenSize Screen() = 0;
  // The DPI of the monitor the window is on: 96 at 100 % scaling.
  virtual int Dpi() = 0;
  // The work area of every monitor, in screen coordinates.
  virtual std::vector<Rect> Monitors() = 0;
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  virtual void BringToForeground() = 0;
  virtual void Invalidate() = 0;  // the whole window, without erasing
  virtual void DestroyWindow() = 0;

  // Mouse.
  // Where the pointer was at the window's last mouse message (outside once it has left).
  virtual Point CursorInClient() = 0;
  // The pointer's real place becomes what CursorInClient reports: after a pop-up menu, during
  // which the window got no mouse messages.
  virtual void TakeRealCursorPlace() = 0;
  virtual Point CursorOnScreen() = 0;
  virtual Point ClientToScreen(Point p) = 0;
  virtual void SetCursorOnScreen(Point p) = 0;
  virtual void SetCursor(CursorKind kind) = 0;
  // The cursor of the program's window class becomes the skin's cursor.
  virtual void UseSkinCursor(const CursorSource& cursor) = 0;
  virtual void Capture() = 0;
  virtual void ReleaseCapture() = 0;

  // The window's region from a traced outline (winding fill); empty: no region, a rectangle.
  virtual void SetRegion(const std::vector<Point>& polygon) = 0;

  // Tray icon: identifier 1, callback message 1025; tip at most 63 characters. AddTrayIcon
  // tells whether the icon is in the notification area afterwards (there is none before the
  // shell's is made).
  virtual bool AddTrayIcon(TrayIcon icon, const std::string& tip) = 0;
  virtual void ModifyTrayIcon(TrayIcon icon, const std::string& tip) = 0;
  virtual void DeleteTrayIcon() = 0;
  // A notification from the tray icon (the shell's balloon); a click on it arrives as
  // TrayMouse::BalloonClick. Title at most 63 characters, text at most 255.
  virtual void ShowTrayBalloon(const std::string& title, const std::string& text) = 0;

  // Timers of the window.
  virtual void StartTimer(int id, int periodMs) = 0;
  virtual void KillTimer(int id) = 0;

  // Tooltip control of the window (always-tip) and its tools, numbered from 1.
  virtual void CreateTooltips() = 0;
  virtual bool HasTools() = 0;
  virtual void AddTool(int id, const Rect& area, const std::string& text) = 0;
  virtual void SetToolRect(int id, const Rect& area) = 0;
  virtual void SetToolText(int id, const std::string& text) = 0;
  virtual void SetTooltipTimes(int autoPopMs, int maxWidth) = 0;
  virtual void ActivateTooltips(bool active) = 0;

  // The main pop-up menu and its skin sub-menu. ShowMainMenu returns when the menu has
  // closed; a chosen command arrives later as a command message.
  virtual void ShowMainMenu(Point topLeftOnScreen) = 0;
  virtual void InsertSkinMenuItem(int command, const std::string& text, bool checked) = 0;
  virtual void RemoveMenuItem(int command) = 0;
  virtual void CheckMenuItem(int command, bool checked) = 0;
  // A new pop-up menu of texts with commands firstCommand, firstCommand + 1, ... at a point;
  // returns the chosen command, 0 when none. The command is returned rather than sent, since
  // the numbers of a long dates list reach the main menu's 10009.
  virtual int ShowListMenu(const std::vector<std::string>& texts, int firstCommand, Point onScreen) = 0;

  // Hands a file or link to the shell's "open" action; failures are silent.
  virtual void OpenWithShell(const std::string& target) = 0;
  // Opens a local page at a section (an anchor; empty: its top) in the user's browser.
  virtual void OpenPage(const std::string& path, const std::string& section) = 0;

  // Serves messages that other threads have sent to this thread's windows, so that a worker
  // blocked in such a call can finish while this thread waits for it.
  virtual void ServeSentMessages() = 0;
};

}  // namespace qv
