#include "app/win32/MainWindow.h"

#include "app/shell/QueryProtocol.h"
#include "platform/Clock.h"

namespace qv {
namespace {

constexpr UINT_PTR kClockTimer = 1;
constexpr int kFaceWidth = 400;
constexpr int kFaceHeight = 300;

}  // namespace

MainWindow::MainWindow(const CorePorts& ports) : core_(std::make_unique<ReminderCore>(ports)) {}

MainWindow::~MainWindow() = default;

bool MainWindow::Create(HINSTANCE instance, const std::string& className) {
  hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES, className.c_str(), kMainWindowTitle,
                          WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, nullptr, nullptr, instance, this);
  return hwnd_ != nullptr;
}

void MainWindow::HideToTray() { ShowWindow(hwnd_, SW_HIDE); }

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MainWindow* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      LRESULT result = DefWindowProcA(hwnd_, message, wParam, lParam);
      OnCreate();
      return result;
    }
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_TIMER:
      OnTimer();
      return 0;
    case WM_COPYDATA:
      if (LRESULT handled = OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam))) {
        return handled;
      }
      break;
    case kQueryMessage:
      OnQuery(reinterpret_cast<HWND>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_QUERYENDSESSION:
      SaveWithClockDate();
      return TRUE;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

void MainWindow::OnCreate() {
  core_->LoadSettings();
  core_->NextAphorism();
  core_->TodayEntries.clear();
  ComposePanes();
  // The built-in face until skins are applied: its size, at the stored position.
  SetWindowPos(hwnd_, nullptr, core_->WindowPosX, core_->WindowPosY, kFaceWidth, kFaceHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  LocalTime now = core_->Ports().clock->Now();
  clockDay_ = now.day, clockMonth_ = now.month, clockYear_ = now.year;
  SetTimer(hwnd_, kClockTimer, 1000, nullptr);
}

void MainWindow::ComposePanes() {
  datesPane_.text.clear();
  eventsPane_.text.clear();
  core_->DatesTitle.clear();
  core_->EventsTitle.clear();
  core_->ComposeList(core_->DatesFiles, datesPane_, core_->DatesTitle, core_->InformBefore);
  core_->ComposeList(core_->EventsFiles, eventsPane_, core_->EventsTitle, core_->InformBefore);
}

void MainWindow::OnDestroy() {
  KillTimer(hwnd_, kClockTimer);
  SaveWithClockDate();
  PostQuitMessage(0);
}

void MainWindow::SaveWithClockDate() { core_->SaveSettings(clockDay_, clockMonth_, clockYear_); }

void MainWindow::OnTimer() {
  LocalTime now = core_->Ports().clock->Now();
  if (now.day != clockDay_ || now.month != clockMonth_ || now.year != clockYear_) {
    clockDay_ = now.day, clockMonth_ = now.month, clockYear_ = now.year;
    core_->TodayEntries.clear();
    ComposePanes();
  }
}

void MainWindow::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  HBRUSH face = CreateSolidBrush(RGB(236, 240, 244));
  FillRect(dc, &client, face);
  DeleteObject(face);
  SetBkMode(dc, TRANSPARENT);
  std::string name = core_->ResourceText(1);
  TextOutA(dc, 12, 10, name.c_str(), static_cast<int>(name.size()));
  EndPaint(hwnd_, &ps);
}

LRESULT MainWindow::OnCopyData(HWND /*sender*/, const COPYDATASTRUCT* data) {
  if (!data || data->dwData != kInterInstanceTag) return 0;
  // The record's memory is valid only while the message is handled: copy it out now.
  std::optional<std::string> payload = CopyPayload(data->lpData, data->cbData);
  if (!payload) return TRUE;
  HandOver request = InterpretHandOver(*payload);
  if (request.ignore) return TRUE;
  core_->Skin = request.skinPath;
  core_->IsDefault = 0;
  // Centre and come to the front; the skin itself is applied by the skin logic.
  RECT r;
  GetWindowRect(hwnd_, &r);
  int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
  SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetForegroundWindow(hwnd_);
  core_->WindowPosX = x;
  core_->WindowPosY = y;
  return TRUE;
}

void MainWindow::Reply(HWND replyTo, ULONG_PTR tag, const std::string& payload) {
  COPYDATASTRUCT record{};
  record.dwData = tag;
  record.cbData = static_cast<DWORD>(payload.size());
  record.lpData = payload.empty() ? nullptr : const_cast<char*>(payload.data());
  SendMessageA(replyTo, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd_), reinterpret_cast<LPARAM>(&record));
}

void MainWindow::OnQuery(HWND replyTo, int code) {
  switch (static_cast<QueryCode>(code)) {
    case QueryCode::Presence:
      Reply(replyTo, 0, std::string());
      break;
    case QueryCode::Close:
      DestroyWindow(hwnd_);
      break;
    case QueryCode::DatesText:
      Reply(replyTo, 2, EncodePaneText(datesPane_.text));
      break;
    case QueryCode::EventsText:
      Reply(replyTo, 3, EncodePaneText(eventsPane_.text));
      break;
    case QueryCode::Refresh:
      core_->TodayEntries.clear();
      ComposePanes();
      break;
    case QueryCode::DatesLinks:
      Reply(replyTo, 5, EncodeLinkBlock(datesPane_.links));
      break;
    case QueryCode::EventsLinks:
      Reply(replyTo, 6, EncodeLinkBlock(eventsPane_.links));
      break;
    default:
      break;
  }
}

}  // namespace qv
