/*
 * Connects the Win32 window to MainWindowLogic. Create registers the class and makes the window;
 * while that call still runs, AttachWindow builds the adapters and the logic on the new handle.
 * From then on HandleMessage offers each message to the power watch first and then to Handle,
 * which unpacks the parameters and calls the logic. Queries from other processes arrive as
 * kQueryMessage and are answered with WM_COPYDATA. On WM_DESTROY the logic is told to stop, but
 * the objects live on until the destructor releases them.
 */
#include "app/win32/MainWindow.h"

#include <shellapi.h>
#include <windowsx.h>

#include "app/logic/MainWindowLogic.h"
#include "app/logic/QueryAnswer.h"
#include "app/logic/SkinLibrary.h"
#include "app/shell/QueryProtocol.h"
#include "app/win32/Win32Companions.h"
#include "app/win32/Win32PowerWatch.h"
#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32FolderWatch.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32ResourceBytes.h"
#include "platform/win32/Win32Sound.h"
#include "platform/win32/Win32Surface.h"
#include "platform/win32/Win32WindowHost.h"
#include "resources/ResourceIds.h"
#include "skin/SkinReader.h"

namespace qv {
namespace {

// Shares a switch with kQueryMessage (1026) in Handle, so the two numbers must stay different.
constexpr UINT kTrayMessage = 1025;
// Sent from Windows 8.1 on, which the headers of the XP target we build for do not define.
constexpr UINT kDpiChangedMessage = 0x02E0;  // WM_DPICHANGED
constexpr UINT kBalloonClick = WM_USER + 5;  // NIN_BALLOONUSERCLICK, from Windows XP on
// Posted by the folder watch when a watched folder changed.
constexpr UINT kFolderChangedMessage = WM_APP + 1;

// The macros keep the sign: on a monitor left of the primary one, or while the mouse is captured,
// a coordinate can be negative, and LOWORD would turn -5 into 65531.
Point PointOf(LPARAM lParam) { return Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// For a tray message lParam holds the mouse or balloon event itself, not a position.
TrayMouse TrayMouseOf(LPARAM lParam) {
  switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONDBLCLK:
      return TrayMouse::LeftDoubleClick;
    case WM_LBUTTONUP:
      return TrayMouse::LeftUp;
    case WM_RBUTTONUP:
      return TrayMouse::RightUp;
    case WM_MBUTTONUP:
      return TrayMouse::MiddleUp;
    case kBalloonClick:
      return TrayMouse::BalloonClick;
    default:
      return TrayMouse::Other;
  }
}

// What the window host loads of the program's resources.
WindowHostResources HostResources() {
  WindowHostResources r;
  r.menu = IDR_MAIN_MENU;
  const WindowHostResources::MenuPicture pictures[6] = {
      {IDB_MENU_SETTINGS, IDM_SETTINGS, MF_BYCOMMAND}, {IDB_MENU_ABOUT, IDM_ABOUT, MF_BYCOMMAND},
      {IDB_MENU_HIDE, IDM_HIDE, MF_BYCOMMAND},         {IDB_MENU_EXIT, IDM_EXIT, MF_BYCOMMAND},
      {IDB_MENU_HELP, IDM_HELP, MF_BYCOMMAND},         {IDB_MENU_SKIN, IDM_SKIN_SUBMENU_POSITION, MF_BYPOSITION}};
  for (int k = 0; k < 6; ++k) r.pictures[k] = pictures[k];
  r.trayIcon = IDI_TRAY;
  r.blinkIcon = IDI_BLINK;
  r.dragCursor = IDCUR_MOVE;
  r.dragAlternativeCursor = IDCUR_QUILL;
  r.chooseSkinCommand = IDM_CHOOSE_SKIN;
  return r;
}

}  // namespace

MainWindow::MainWindow(const CorePorts& ports, HINSTANCE instance)
    : core_(std::make_unique<ReminderCore>(ports)), instance_(instance) {}

MainWindow::~MainWindow() {
  // Unregisters the notifications before the logic they report to goes.
  powerWatch_.reset();
  // The logic first: it joins the workers that draw through the adapters below.
  logic_.reset();
  // Watch, priority and core are not reset here: members are destroyed after this body, so they
  // too outlast the logic, which holds pointers to the first two and a reference to the core.
  companions_.reset();
  skins_.reset();
  sound_.reset();
  host_.reset();
  surface_.reset();
}

bool MainWindow::Create(const std::string& className) {
  // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK.
  const WindowClassSpec spec{className.c_str(), CS_OWNDC | CS_DBLCLKS,
                             LoadIconA(instance_, MAKEINTRESOURCEA(IDI_PROGRAM))};
  if (!RegisterTargetClass(instance_, spec)) return false;
  // The creation parameter travels as an untyped pointer, so it is converted to the base class
  // here; it must be read back as exactly that type. The window starts with no size and hidden.
  CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES, className.c_str(), kMainWindowTitle, WS_POPUP | WS_CLIPCHILDREN,
                  0, 0, 0, 0, nullptr, nullptr, instance_, static_cast<MessageTarget*>(this));
  // Set by AttachWindow during the call above; still null if creation failed before that point.
  return hwnd_ != nullptr;
}

// The order matters: the logic receives plain pointers to the adapters, so all of them must exist
// before it is made. Its being set is also what opens HandleMessage to it.
void MainWindow::AttachWindow(HWND hwnd) {
  hwnd_ = hwnd;
  surface_ = std::make_unique<Win32Surface>(hwnd);
  host_ = std::make_unique<Win32WindowHost>(instance_, hwnd, HostResources());
  sound_ = std::make_unique<Win32Sound>();
  // The built-in skin straight from the resources: no second copy of it in the program.
  const BuiltInSkinBytes builtIn{ResourceBytes(instance_, kBuiltInSkinRecord, RT_RCDATA),
                                 ResourceBytes(instance_, kBuiltInMainPicture, RT_BITMAP),
                                 ResourceBytes(instance_, kBuiltInAboutPicture, RT_BITMAP),
                                 ResourceBytes(instance_, kBuiltInMainPicture2x, RT_BITMAP),
                                 ResourceBytes(instance_, kBuiltInAboutPicture2x, RT_BITMAP)};
  skins_ = std::make_unique<SkinLibrary>(*core_->Ports().files, builtIn, &cursorFiles_);
  companions_ = std::make_unique<Win32Companions>(instance_, hwnd, *core_, session_);
  priority_ = std::make_unique<Win32ThreadPriority>();
  watch_ = std::make_unique<Win32FolderWatch>(hwnd, kFolderChangedMessage);
  MainWindowPorts ports;
  ports.surface = surface_.get();
  ports.host = host_.get();
  ports.companions = companions_.get();
  ports.skins = skins_.get();
  ports.sound = sound_.get();
  ports.priority = priority_.get();
  ports.watch = watch_.get();
  logic_ = std::make_unique<MainWindowLogic>(*core_, session_, ports);
  // Copied at this moment, so SetCommandLine has to be called before Create.
  logic_->SetCommandLine(commandLine_);
}

void MainWindow::HideToTray() { logic_->HideToTray(); }

void MainWindow::OnFirstShown() { logic_->OnFirstShown(); }

void MainWindow::RelayToTooltip(MSG& msg) {
  // The message loop may call this before there is a window, and so no host yet.
  if (host_) host_->RelayToTooltip(msg);
}

LRESULT MainWindow::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Covers the messages that arrive while AttachWindow is still building.
  if (!logic_) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (powerWatch_ && powerWatch_->Translate(message, wParam, lParam, *logic_)) return TRUE;
  return Handle(message, wParam, lParam);
}

// Must run after the logic's OnCreate. Each change names its item by command or by position in the
// first popup, which the FALSE and TRUE below select.
void MainWindow::ApplyMenuTexts() {
  HMENU popup = GetSubMenu(host_->Menu(), 0);
  for (const MenuTextChange& change : core_->Language.MenuTexts) {
    // The caption alone: the item keeps its check mark (ApplySkin has already set the one of
    // the built-in skin) and its pictures. By command the item is found in the sub-menus too.
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // The structure also serves for reading, hence the non-const pointer; setting an item only
    // reads the text.
    info.dwTypeData = const_cast<char*>(change.text.c_str());
    if (change.target == MenuTextChange::Target::Command) {
      SetMenuItemInfoA(host_->Menu(), static_cast<UINT>(change.id), FALSE, &info);
    } else if (popup) {
      SetMenuItemInfoA(popup, static_cast<UINT>(change.id), TRUE, &info);
    }
  }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // A registered message has no constant number for the switch; 0 is none (registration failed).
  if (message == trayAreaCreatedMessage_ && message != 0) {
    logic_->OnTrayAreaCreated();
    return 0;
  }
  switch (message) {
    case WM_CREATE: {
      LRESULT result = DefWindowProcA(hwnd_, message, wParam, lParam);
      logic_->OnCreate();
      ApplyMenuTexts();
      // Made last, so no session or power event is translated before OnCreate has finished.
      powerWatch_ = std::make_unique<Win32PowerWatch>(hwnd_);
      return result;
    }
    case WM_DESTROY:
      // Given up while the window handle is still valid, and before OnDestroy, so that no later
      // event reaches a logic that has stopped.
      powerWatch_.reset();
      logic_->OnDestroy();
      PostQuitMessage(0);
      return 0;
    case WM_QUERYENDSESSION:
      // Saved already here, since at the end of a session the process may be ended without a
      // WM_DESTROY.
      logic_->SaveSettings();
      return TRUE;
    case WM_PAINT:
      PaintWindow(hwnd_, [this](HDC, const Rect& invalid) { logic_->OnPaint(invalid); });
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased; otherwise it would be wiped before each paint and could
      // flicker.
      return 1;
    case WM_TIMER:
      logic_->OnTimer(static_cast<int>(wParam));
      return 0;
    case WM_TIMECHANGE:
      logic_->OnTimeChanged();
      return 0;
    case WM_LBUTTONDOWN:
      host_->NoteMouse(PointOf(lParam));
      logic_->OnLButtonDown(PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      host_->NoteMouse(PointOf(lParam));
      logic_->OnLButtonUp(PointOf(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      logic_->OnLButtonDblClk(PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      host_->NoteMouse(PointOf(lParam));
      logic_->OnMouseMove(PointOf(lParam));
      return 0;
    case WM_MOUSELEAVE:
      host_->NoteMouseLeft();
      return 0;
    case WM_RBUTTONUP:
      logic_->OnRButtonUp(PointOf(lParam));
      return 0;
    case WM_KEYDOWN:
      logic_->OnKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_KEYUP:
      logic_->OnKeyUp(static_cast<int>(wParam));
      return 0;
    case QV_MESSAGE_ADD_ENTRY_ON: {
      const int packed = static_cast<int>(wParam);
      // The date comes as one decimal number: 20240315 gives 2024, 3 and 15.
      logic_->AddEntryOn(CalendarDate::FromYmd(packed / 10000, packed / 100 % 100, packed % 100));
      return 0;
    }
    case WM_COMMAND:
      logic_->OnCommand(LOWORD(wParam));
      return 0;
    case WM_INITMENUPOPUP:
      logic_->OnMenuInit();
      // Leaves the switch instead of returning, so the default handling still follows.
      break;
    case kTrayMessage:
      logic_->OnTrayMessage(TrayMouseOf(lParam));
      return 0;
    case kFolderChangedMessage:
      logic_->OnFolderChanged();
      return 0;
    case kDpiChangedMessage: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      // Only the corner of the suggested rectangle is passed on, not its size.
      logic_->OnDpiChanged(Point{suggested->left, suggested->top});
      return 0;
    }
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_COPYDATA:
      // Zero means the record bears another tag; it then goes to the default handling.
      if (LRESULT handled = OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam))) return handled;
      break;
    case kQueryMessage:
#ifdef QV_COUNT_OBJECTS
      // These special values are tested before the ordinary query codes and answer directly in the
      // return value.
      if (lParam == kObjectCountQuery) return PackObjectCounts(LiveGdiObjects(), LiveUserObjects());
      if (lParam == kHandleCountQuery) return kObjectCountsPresent | OpenHandleCount();
      if (lParam == kPrivateKibQuery) return kObjectCountsPresent | PrivateKib();
#endif
      // The return value carries no answer: wParam names the window to which Reply sends it.
      OnQuery(reinterpret_cast<HWND>(wParam), static_cast<int>(lParam));
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

void MainWindow::OnDropFiles(HDROP drop) {
  // The first file only; its name is taken into a 512-byte buffer, at most 511 characters.
  char path[512] = {};
  UINT length = DragQueryFileA(drop, 0, path, sizeof path);
  // Frees the memory behind the handle, so the name must have been copied before.
  DragFinish(drop);
  if (length > 0) logic_->OnDropFile(path);
}

LRESULT MainWindow::OnCopyData(const COPYDATASTRUCT* data) {
  if (!data || data->dwData != kInterInstanceTag) return 0;
  // The record's memory is valid only while the message is handled: copy it out now, within
  // its declared size.
  std::optional<std::string> payload = CopyPayload(data->lpData, data->cbData);
  if (payload) logic_->OnSkinRequestFromSecondCopy(*payload);
  // Also for a refused, oversized payload: the answer says that the tag was recognised, not that
  // the request was carried out.
  return TRUE;
}

void MainWindow::Reply(HWND replyTo, ULONG_PTR tag, const std::string& payload) {
  if (!IsWindow(replyTo)) return;
  COPYDATASTRUCT record{};
  record.dwData = tag;
  // Counted by size(), because a link block contains NULs of its own.
  record.cbData = static_cast<DWORD>(payload.size());
  record.lpData = payload.empty() ? nullptr : const_cast<char*>(payload.data());
  // SendMessage returns only when the receiver has handled the record, so the local record and the
  // payload stay valid throughout. A receiver that hangs holds up this thread too.
  SendMessageA(replyTo, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd_), reinterpret_cast<LPARAM>(&record));
}

void MainWindow::OnQuery(HWND replyTo, int code) {
  // Worked out before anything closes, because DestroyWindow runs the WM_DESTROY handler, and with
  // it OnDestroy, before it returns.
  const QueryAnswer answer = AnswerQuery(*logic_, code);
  if (answer.close) DestroyWindow(hwnd_);
  if (answer.reply) Reply(replyTo, answer.tag, answer.payload);
}

}  // namespace qv
