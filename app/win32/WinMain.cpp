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

// A running copy gets this copy's command line; this copy then ends.
bool HandOverToRunningCopy(const std::string& arguments) {
  HWND running = FindWindowA(nullptr, kMainWindowTitle);
  if (!running) return false;
  COPYDATASTRUCT record{};
  record.dwData = kInterInstanceTag;
  record.cbData = static_cast<DWORD>(arguments.size() + 1);
  record.lpData = const_cast<char*>(arguments.c_str());
  SendMessageA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  return true;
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
  if (HandOverToRunningCopy(arguments)) return 0;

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
