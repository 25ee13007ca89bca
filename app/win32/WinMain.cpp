// The program's entry: the single-instance test, the window class, the daily test, the main
// window and the message loop.
#include <windows.h>

#include <memory>
#include <string>

#include "app/shell/QueryProtocol.h"
#include "app/shell/StartupRules.h"
#include "app/win32/MainWindow.h"
#include "app/win32/Win32Platform.h"
#include "platform/win32/Win32ShellOpen.h"
#include "resources/StringIds.h"

namespace qv {
namespace {

// The argument part of the process command line, without the program path.
std::string ArgumentsOf(const char* commandLine) {
  const char* p = commandLine;
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Named by the window's title: one per log-on session, as the window is one per desktop.
constexpr char kInstanceMutexName[] = "Afx Q!v single instance";
// How long a second copy waits for the first copy's window.
constexpr DWORD kFirstWindowWaitMs = 10000;
constexpr DWORD kPollMs = 50;

// A running copy gets this copy's command line.
void SendCommandLine(HWND running, const std::string& arguments) {
  COPYDATASTRUCT record{};
  record.dwData = kInterInstanceTag;
  record.cbData = static_cast<DWORD>(arguments.size() + 1);
  record.lpData = const_cast<char*>(arguments.c_str());
  SendMessageA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
}

struct MutexRelease {
  void operator()(HANDLE mutex) const {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
};
using HeldMutex = std::unique_ptr<void, MutexRelease>;

// The single-instance test, taken first thing so that two starts close together cannot both
// run: the copy that holds the mutex runs (true; held is released when the program ends). Any
// other hands its arguments to the first copy's window once that exists and ends; should the
// first copy end without a window (the once-a-day test), this one takes the mutex and runs. A
// window already there gets the arguments in any case (a copy that took no mutex).
bool BecomeTheRunningCopy(const std::string& arguments, HeldMutex& held) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
  const bool first = mutex && GetLastError() != ERROR_ALREADY_EXISTS;
  if (first) held.reset(mutex);
  for (DWORD waited = 0;; waited += kPollMs) {
    if (HWND running = FindWindowA(nullptr, kMainWindowTitle)) {
      SendCommandLine(running, arguments);
      if (!first && mutex) CloseHandle(mutex);
      return false;
    }
    if (first || !mutex) return true;
    if (waited >= kFirstWindowWaitMs) {
      CloseHandle(mutex);
      return false;
    }
    const DWORD state = WaitForSingleObject(mutex, kPollMs);
    if (state == WAIT_OBJECT_0 || state == WAIT_ABANDONED) {
      held.reset(mutex);
      return true;
    }
  }
}

int Run(HINSTANCE instance, int showCommand) {
  std::string arguments = ArgumentsOf(GetCommandLineA());
  // Before the hand-over: a running copy would take the argument for a skin.
  if (HoldsHelpArgument(arguments)) {
    Win32Platform platform;
    ReminderCore core(platform.Ports());
    const HelpPage help = HelpStartPage(core);
    OpenPageAt(help.path, help.section);
    return 0;
  }
  HeldMutex instanceMutex;
  if (!BecomeTheRunningCopy(arguments, instanceMutex)) return 0;

  Win32Platform platform;
  std::string productName = platform.strings.Load(kStringProgramName);

  auto window = std::make_unique<MainWindow>(platform.Ports(), instance);
  if (AlreadyRanToday(arguments, platform.clock.Now(), platform.Settings(), platform.strings)) return 0;

  window->SetCommandLine(arguments);
  if (!window->Create(productName)) return 1;
  if (window->Core().Settings.Hidden) {
    window->HideToTray();
  } else {
    ShowWindow(window->Handle(), showCommand);
  }
  UpdateWindow(window->Handle());
  window->OnFirstShown();

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    window->RelayToTooltip(msg);
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace
}  // namespace qv

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) { return qv::Run(instance, showCommand); }
