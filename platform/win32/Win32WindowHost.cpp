// Win32 implementation of the main window's host port.
#include "platform/win32/Win32WindowHost.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32LateBound.h"
#include "platform/win32/Win32ShellOpen.h"

namespace qv {
namespace {

// Together with the window handle this number identifies the icon, so adding, changing and
// deleting must all use the same one.
constexpr UINT kTrayId = 1;
constexpr UINT kTrayCallback = 1025;

TOOLINFOA ToolInfo(HWND window, int id) {
  TOOLINFOA info{};
  // The size comctl32 5 knows, so the tools work without a version 6 manifest.
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  // The control knows a tool by the pair of window and id; every later change must repeat both
  // exactly.
  info.hwnd = window;
  info.uId = static_cast<UINT_PTR>(id);
  return info;
}

}  // namespace

Win32WindowHost::Win32WindowHost(HINSTANCE instance, HWND window, const WindowHostResources& resources)
    : instance_(instance), chooseSkinCommand_(resources.chooseSkinCommand), window_(window) {
  menu_ = UserMade(LoadMenuA(instance, MAKEINTRESOURCEA(resources.menu)));
  if (menu_) {
    // Each item shows its picture in the check area, the same for both states.
    const auto& pictures = resources.pictures;
    HMENU popup = GetSubMenu(menu_, 0);
    // The picture table must hold at least six entries. An item found by position is looked up in
    // the first popup, one found by command from the top of the menu. A picture that fails to load
    // leaves its item as it was.
    for (int k = 0; k < 6; ++k) {
      menuPictures_[k] = GdiMade(LoadBitmapA(instance, MAKEINTRESOURCEA(pictures[k].bitmap)));
      if (menuPictures_[k])
        SetMenuItemBitmaps(pictures[k].by == MF_BYPOSITION ? popup : menu_, pictures[k].item, pictures[k].by,
                           menuPictures_[k], menuPictures_[k]);
    }
  }
  // Icons and cursors loaded from resources this way are shared by the system, which is why the
  // destructor does not destroy them.
  normalIcon_ = LoadIconA(instance, MAKEINTRESOURCEA(resources.trayIcon));
  blinkIcon_ = LoadIconA(instance, MAKEINTRESOURCEA(resources.blinkIcon));
  dragCursor_ = LoadCursorA(instance, MAKEINTRESOURCEA(resources.dragCursor));
  dragAlternativeCursor_ = LoadCursorA(instance, MAKEINTRESOURCEA(resources.dragAlternativeCursor));
}

Win32WindowHost::~Win32WindowHost() {
  // The tooltip is a popup owned by the main window and is destroyed along with it, so its handle
  // may already be dead here.
  if (HWND control = tooltip_; control && IsWindow(control)) ::DestroyWindow(control);
  // DestroyMenu does not delete the check-mark bitmaps, and the menu refers to them until it is
  // gone: the menu goes first, then its pictures.
  if (menu_) UserGone(DestroyMenu(menu_));
  for (HBITMAP picture : menuPictures_)
    if (picture) GdiGone(DeleteObject(picture));
  // Only a cursor loaded from a file belongs to this object; a resource cursor or the system arrow
  // is shared.
  if (skinCursor_ && skinCursorFromFile_) {
    DestroyCursor(skinCursor_);
    UserGone(true);
  }
}

bool Win32WindowHost::OnWindowThread() const {
  return GetWindowThreadProcessId(window_, nullptr) == GetCurrentThreadId();
}

void Win32WindowHost::MoveWindow(Point p) {
  // From the scroll thread the move is posted: a synchronous one would wait for the
  // user-interface thread, which may be waiting for the scroll thread.
  UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (OnWindowThread() ? 0 : SWP_ASYNCWINDOWPOS);
  SetWindowPos(window_, nullptr, p.x, p.y, 0, 0, flags);
}

void Win32WindowHost::PlaceWindow(Point p, int width, int height) {
  // With no flags set, this also raises the window to the top and activates it, unlike MoveWindow.
  SetWindowPos(window_, HWND_TOP, p.x, p.y, width, height, 0);
}

Point Win32WindowHost::WindowTopLeft() {
  RECT r{};
  GetWindowRect(window_, &r);
  return Point{r.left, r.top};
}

ScreenSize Win32WindowHost::Screen() {
  return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Win32WindowHost::Dpi() { return static_cast<int>(late::WindowDpi(window_)); }

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& r = info.rcWork;
    reinterpret_cast<std::vector<Rect>*>(list)->push_back(Rect{r.left, r.top, r.right, r.bottom});
  }
  return TRUE;
}

}  // namespace

std::vector<Rect> Win32WindowHost::Monitors() {
  std::vector<Rect> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

void Win32WindowHost::ShowWindow() { ::ShowWindow(window_, SW_SHOW); }
void Win32WindowHost::HideWindow() { ::ShowWindow(window_, SW_HIDE); }
void Win32WindowHost::BringToForeground() { SetForegroundWindow(window_); }
void Win32WindowHost::Invalidate() { InvalidateRect(window_, nullptr, FALSE); }
void Win32WindowHost::DestroyWindow() { ::DestroyWindow(window_); }

Point Win32WindowHost::CursorOnScreen() {
  POINT p{};
  GetCursorPos(&p);
  return Point{p.x, p.y};
}

Point Win32WindowHost::CursorInClient() {
  // Both coordinates come from one load, so x and y belong to the same mouse message. The signed
  // casts bring negative values back: 0xFFFFFFFF00000005 gives x = -1 and y = 5.
  const std::uint64_t packed = lastMouse_.load();
  return Point{static_cast<std::int32_t>(packed >> 32), static_cast<std::int32_t>(packed & 0xFFFFFFFFu)};
}

void Win32WindowHost::TakeRealCursorPlace() {
  POINT p{};
  if (!GetCursorPos(&p)) return;
  const HWND under = WindowFromPoint(p);
  if (under == window_ || IsChild(window_, under)) {
    ::ScreenToClient(window_, &p);
    NoteMouse(Point{p.x, p.y});
  } else {
    // Off the window (or under another window over it): no hover, and no leave to wait for.
    lastMouse_.store((static_cast<std::uint64_t>(static_cast<std::uint32_t>(kOutside)) << 32) |
                     static_cast<std::uint32_t>(kOutside));
  }
}

void Win32WindowHost::NoteMouse(Point client) {
  // x goes into the upper half and y into the lower. The cast to 32 unsigned bits comes first
  // because a negative y widened directly to 64 bits would fill the upper half with ones and
  // overwrite x.
  lastMouse_.store((static_cast<std::uint64_t>(static_cast<std::uint32_t>(client.x)) << 32) |
                   static_cast<std::uint32_t>(client.y));
  // A leave request is used up by one WM_MOUSELEAVE, so it is made once and not for every move. If
  // it fails, the flag stays false and the next move tries again.
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
}

void Win32WindowHost::NoteMouseLeft() {
  trackingLeave_ = false;
  NoteMouse(Point{kOutside, kOutside});
  trackingLeave_ = false;
}

Point Win32WindowHost::ClientToScreen(Point p) {
  POINT q{p.x, p.y};
  ::ClientToScreen(window_, &q);
  return Point{q.x, q.y};
}

void Win32WindowHost::SetCursorOnScreen(Point p) { SetCursorPos(p.x, p.y); }

void Win32WindowHost::SetCursor(CursorKind kind) {
  switch (kind) {
    case CursorKind::Skin:
      ::SetCursor(skinCursor_);
      break;
    case CursorKind::Drag:
      ::SetCursor(dragCursor_);
      break;
    case CursorKind::DragAlternative:
      ::SetCursor(dragAlternativeCursor_);
      break;
  }
}

void Win32WindowHost::UseSkinCursor(const CursorSource& skinCursor) {
  HCURSOR cursor = nullptr;
  bool fromFile = false;
  // At the system's cursor size (LR_DEFAULTSIZE), which grows with the scaling, as the
  // system's own cursors do; an animated cursor keeps the size its file gives.
  if (skinCursor.resourceId != 0) {
    cursor = static_cast<HCURSOR>(
        LoadImageA(instance_, MAKEINTRESOURCEA(skinCursor.resourceId), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  } else if (!skinCursor.path.empty()) {
    cursor =
        UserMade(skinCursor.animated ? LoadCursorFromFileA(skinCursor.path.c_str())
                                     : static_cast<HCURSOR>(LoadImageA(nullptr, skinCursor.path.c_str(), IMAGE_CURSOR,
                                                                       0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    fromFile = cursor != nullptr;
  }
  if (!cursor) cursor = LoadCursorA(nullptr, IDC_ARROW);
  // The class cursor is shared with the about window, which then shows it too.
  SetClassLongPtrA(window_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
  if (skinCursor_ && skinCursorFromFile_ && skinCursor_ != cursor) {
    // The cursor on the screen is replaced first: destroying the one in use is reported as a
    // failure, and the pointer would show a destroyed cursor until it moves.
    if (::GetCursor() == skinCursor_) ::SetCursor(cursor);
    DestroyCursor(skinCursor_);
    UserGone(true);
  }
  skinCursor_ = cursor;
  skinCursorFromFile_ = fromFile;
}

void Win32WindowHost::Capture() { SetCapture(window_); }
void Win32WindowHost::ReleaseCapture() { ::ReleaseCapture(); }

void Win32WindowHost::SetRegion(const std::vector<Point>& polygon) {
  // Fewer than three points enclose no area; the region is removed and the window is a full
  // rectangle again.
  if (polygon.size() < 3) {
    SetWindowRgn(window_, nullptr, FALSE);
    return;
  }
  std::vector<POINT> points;
  points.reserve(polygon.size());
  for (const Point& p : polygon) points.push_back(POINT{p.x, p.y});
  // WINDING also fills the parts where the outline overlaps itself. The window is not redrawn by
  // SetWindowRgn below (FALSE), so repainting is up to the caller.
  HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
  // From here the window owns the region and releases the one it replaces.
  if (region && !SetWindowRgn(window_, region, FALSE)) DeleteObject(region);
}

bool Win32WindowHost::SendTray(DWORD action, TrayIcon icon, const std::string& tip) {
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window_;
  data.uID = kTrayId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayCallback;
  data.hIcon = icon == TrayIcon::Blink ? blinkIcon_ : normalIcon_;
  lstrcpynA(data.szTip, tip.c_str(), 64);
  return Shell_NotifyIconA(action, &data) != FALSE;
}

bool Win32WindowHost::AddTrayIcon(TrayIcon icon, const std::string& tip) {
  // An add fails for an icon the area holds already (the shell says it was made again while
  // ours survived): then the icon is there, and only its look is brought up to date.
  return SendTray(NIM_ADD, icon, tip) || SendTray(NIM_MODIFY, icon, tip);
}
void Win32WindowHost::ModifyTrayIcon(TrayIcon icon, const std::string& tip) { SendTray(NIM_MODIFY, icon, tip); }

void Win32WindowHost::DeleteTrayIcon() {
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window_;
  data.uID = kTrayId;
  Shell_NotifyIconA(NIM_DELETE, &data);
}

void Win32WindowHost::ShowTrayBalloon(const std::string& title, const std::string& text) {
  // The record of Windows 2000 and later, which has the balloon's fields; only they change.
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V2_SIZE;
  data.hWnd = window_;
  data.uID = kTrayId;
  data.uFlags = NIF_INFO;
  lstrcpynA(data.szInfoTitle, title.c_str(), sizeof data.szInfoTitle);
  lstrcpynA(data.szInfo, text.c_str(), sizeof data.szInfo);
  data.dwInfoFlags = NIIF_INFO;
  Shell_NotifyIconA(NIM_MODIFY, &data);
}

void Win32WindowHost::StartTimer(int id, int periodMs) {
  // Without a callback the ticks arrive as WM_TIMER with this id. Starting an id that is already
  // running replaces its period instead of adding a second timer.
  SetTimer(window_, static_cast<UINT_PTR>(id), periodMs, nullptr);
}
void Win32WindowHost::KillTimer(int id) { ::KillTimer(window_, static_cast<UINT_PTR>(id)); }

// Only the wish is recorded; RelayToTooltip makes the control at the first mouse message for the
// window. Until then the tool methods just fill the map and the settings.
void Win32WindowHost::CreateTooltips() { tooltipsWanted_ = true; }

void Win32WindowHost::MakeTooltipControl() {
  // This registers the tooltip class, without which the window below cannot be created. On failure
  // tooltip_ stays null and the tools live in the map only.
  if (!late::InitCommonControlsEx(ICC_WIN95_CLASSES)) return;
  HWND control = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  if (!control) return;
  // Published before the copy is taken: a text the scroll thread sets after this goes to the
  // control itself, one set before is in the copy.
  tooltip_ = control;
  std::map<int, Tool> tools;
  int autoPopMs, maxTipWidth;
  bool active;
  {
    // The lock covers the copying alone; the messages to the control are sent after it is
    // released.
    std::lock_guard<std::mutex> lock(toolsMutex_);
    tools = tools_;
    autoPopMs = autoPopMs_;
    maxTipWidth = maxTipWidth_;
    active = tooltipsActive_;
  }
  for (const auto& [id, tool] : tools) SendTool(control, TTM_ADDTOOLA, id, tool);
  // A negative value is not sent, which leaves the control at its own default.
  if (autoPopMs >= 0) SendMessageA(control, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(autoPopMs, 0));
  if (maxTipWidth >= 0) SendMessageA(control, TTM_SETMAXTIPWIDTH, 0, maxTipWidth);
  SendMessageA(control, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

void Win32WindowHost::RelayToTooltip(MSG& message) {
  // Mouse messages for other windows of the thread, the tooltip included, are not relayed.
  if (message.hwnd != window_ || message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) return;
  if (!tooltip_ && tooltipsWanted_) {
    tooltipsWanted_ = false;  // one try: a control that cannot be made is not asked for again
    MakeTooltipControl();
  }
  // The tools are added without TTF_SUBCLASS, so this relay is how the control learns where the
  // mouse is. It must see moves as well as clicks to show and hide its text.
  if (HWND control = tooltip_) SendMessageA(control, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

void Win32WindowHost::SendTool(HWND control, UINT message, int id, const Tool& tool) {
  TOOLINFOA info = ToolInfo(window_, id);
  info.rect = ToRECT(tool.area);
  // lpszText wants a writable pointer, and the copy must live until SendMessageA returns.
  std::string copy = tool.text;  // the control copies the text
  info.lpszText = copy.data();
  SendMessageA(control, message, 0, reinterpret_cast<LPARAM>(&info));
}

bool Win32WindowHost::HasTools() {
  std::lock_guard<std::mutex> lock(toolsMutex_);
  return !tools_.empty();
}

void Win32WindowHost::AddTool(int id, const Rect& area, const std::string& text) {
  Tool tool{area, text};
  {
    // The map is written before tooltip_ is read, while MakeTooltipControl publishes the control
    // before copying the map. A tool added in between is therefore either in the copy or sent from
    // here.
    std::lock_guard<std::mutex> lock(toolsMutex_);
    tools_[id] = tool;
  }
  if (HWND control = tooltip_) SendTool(control, TTM_ADDTOOLA, id, tool);
}

void Win32WindowHost::SetToolRect(int id, const Rect& area) {
  {
    std::lock_guard<std::mutex> lock(toolsMutex_);
    auto tool = tools_.find(id);
    if (tool == tools_.end()) return;  // as the control does with a tool it does not know
    tool->second.area = area;
  }
  if (HWND control = tooltip_) {
    TOOLINFOA info = ToolInfo(window_, id);
    info.rect = ToRECT(area);
    SendMessageA(control, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
  }
}

void Win32WindowHost::SetToolText(int id, const std::string& text) {
  {
    // The lock must be released before the message is sent. From the scroll thread SendMessageA
    // waits for the user-interface thread, and if that thread were waiting for this mutex, neither
    // could go on.
    std::lock_guard<std::mutex> lock(toolsMutex_);
    auto tool = tools_.find(id);
    if (tool == tools_.end()) return;
    tool->second.text = text;
  }
  // The empty rectangle does no harm: TTM_UPDATETIPTEXTA changes the text only, and the area keeps
  // its earlier value.
  if (HWND control = tooltip_) SendTool(control, TTM_UPDATETIPTEXTA, id, Tool{Rect{}, text});
}

void Win32WindowHost::SetTooltipTimes(int autoPopMs, int maxWidth) {
  {
    std::lock_guard<std::mutex> lock(toolsMutex_);
    autoPopMs_ = autoPopMs;
    maxTipWidth_ = maxWidth;
  }
  if (HWND control = tooltip_) {
    // The time travels in the low 16 bits and is read as signed, so 32767 ms is the longest that
    // fits.
    SendMessageA(control, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(autoPopMs, 0));
    SendMessageA(control, TTM_SETMAXTIPWIDTH, 0, maxWidth);
  }
}

void Win32WindowHost::ActivateTooltips(bool active) {
  {
    std::lock_guard<std::mutex> lock(toolsMutex_);
    tooltipsActive_ = active;
  }
  if (HWND control = tooltip_) SendMessageA(control, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

void Win32WindowHost::ShowMainMenu(Point p) {
  if (!menu_) return;
  // Without TPM_RETURNCMD the choice arrives at the window as WM_COMMAND. The call returns only
  // after the menu has closed; p is in screen coordinates.
  TrackPopupMenu(GetSubMenu(menu_, 0), TPM_LEFTALIGN | TPM_TOPALIGN, p.x, p.y, 0, window_, nullptr);
  // A menu opened for the notification area closes properly only when the window gets a
  // message after it.
  PostMessageA(window_, WM_NULL, 0, 0);
}

void Win32WindowHost::InsertSkinMenuItem(int command, const std::string& text, bool checked) {
  if (!menu_) return;
  // Before "Choose..." in the skin sub-menu; InsertMenu finds it by command in the sub-menus.
  InsertMenuA(menu_, chooseSkinCommand_, MF_BYCOMMAND | MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED),
              static_cast<UINT_PTR>(command), text.c_str());
}

void Win32WindowHost::RemoveMenuItem(int command) {
  // MF_BYCOMMAND searches the sub-menus too, so an item added by InsertSkinMenuItem is found from
  // the top menu.
  if (menu_) DeleteMenu(menu_, static_cast<UINT>(command), MF_BYCOMMAND);
}

void Win32WindowHost::CheckMenuItem(int command, bool checked) {
  if (menu_) ::CheckMenuItem(menu_, static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

int Win32WindowHost::ShowListMenu(const std::vector<std::string>& texts, int firstCommand, Point p) {
  HMENU menu = UserMade(CreatePopupMenu());
  if (!menu) return 0;
  int command = firstCommand;
  // Commands follow the order of the texts: three texts with firstCommand 100 get 100, 101 and
  // 102, and choosing the second returns 101.
  for (const std::string& text : texts) AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(command++), text.c_str());
  // TPM_RETURNCMD hands the choice back here instead of posting WM_COMMAND. Zero means that
  // nothing was chosen, so firstCommand must be above zero for the two to differ.
  int chosen = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, p.x, p.y, 0, window_, nullptr);
  UserGone(DestroyMenu(menu));
  return chosen;
}

void Win32WindowHost::OpenWithShell(const std::string& target) { qv::OpenWithShell(target); }

void Win32WindowHost::OpenPage(const std::string& path, const std::string& section) { OpenPageAt(path, section); }

void Win32WindowHost::ServeSentMessages() {
  MSG message;
  // Before it looks at the queue, PeekMessageA delivers the messages other threads have sent to
  // this one, and that is its whole purpose here. A scroll thread blocked in SendMessageA, as
  // SetToolText may leave it, can then continue. Posted messages stay in the queue because of
  // PM_NOREMOVE, and the result is not needed.
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace qv
