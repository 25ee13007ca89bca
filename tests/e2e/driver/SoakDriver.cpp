// qvsoak: drives a running quilvesp.exe for the soak test from inside Windows (or Wine), where
// thousands of requests cost no process start each, and reads the program's resource figures.
//   qvsoak measure                       the figures, one "name value" line each
//   qvsoak refresh N                     query code 4, N times
//   qvsoak about N | calendar N | settings N    the window opened and closed N times
//   qvsoak skins N EXE SKIN...           N switches: the built-in skin, then each SKIN handed
//                                        to the running copy by a second copy of EXE
//   qvsoak send MESSAGE WPARAM           one message sent to the window (numbers; the benchmark
//                                        hides it with WM_COMMAND 1002, locks the session)
//   qvsoak stress SECONDS EXE SKIN...    for SECONDS at once: queries of every code but Close
//                                        (ten a second and more), mouse moves over the window,
//                                        and skin switches; fails as soon as a query goes
//                                        unanswered or a reply does not come
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/logic/MainWindowLogic.h"
#include "app/shell/QueryProtocol.h"
#include "platform/win32/ObjectCount.h"

namespace {

constexpr DWORD kWaitMs = 10000;

HWND MainWindow() { return FindWindowA(nullptr, qv::kMainWindowTitle); }

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result = nullptr) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kWaitMs, result ? result : &ignored) != 0;
}

// Polls until find() gives a window (or, with gone, until it gives none).
template <class Find>
HWND WaitFor(Find find, bool gone = false) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 10) {
    HWND window = find();
    if (gone ? window == nullptr : window != nullptr) return gone ? reinterpret_cast<HWND>(1) : window;
    Sleep(10);
  }
  return nullptr;
}

struct ThreadDialog {
  DWORD thread;
  HWND found = nullptr;
};

BOOL CALLBACK FindShownDialog(HWND window, LPARAM data) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::strcmp(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  reinterpret_cast<ThreadDialog*>(data)->found = window;
  return FALSE;
}

// The modal dialog of the main window's thread (the settings dialog), when one is shown.
HWND SettingsDialogOf(HWND main) {
  ThreadDialog search{GetWindowThreadProcessId(main, nullptr)};
  EnumThreadWindows(search.thread, FindShownDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Has the window painted before it closes again: a window closed before its first WM_PAINT
// would never make the objects its painting makes.
void PaintNow(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }

int Fail(const char* what) {
  std::fprintf(stderr, "qvsoak: %s\n", what);
  return 1;
}

int Measure(HWND main) {
  DWORD pid = 0;
  GetWindowThreadProcessId(main, &pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return Fail("cannot open the program's process");
  std::printf("gdi %lu\n", GetGuiResources(process, GR_GDIOBJECTS));
  std::printf("user %lu\n", GetGuiResources(process, GR_USEROBJECTS));
  using HandleCount = BOOL(WINAPI*)(HANDLE, PDWORD);
  auto handleCount = reinterpret_cast<HandleCount>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetProcessHandleCount")));
  DWORD handles = 0;
  if (handleCount && handleCount(process, &handles)) std::printf("handles %lu\n", handles);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    std::printf("private %lu\n", static_cast<unsigned long>(memory.PrivateUsage));
    std::printf("working %lu\n", static_cast<unsigned long>(memory.WorkingSetSize));
  }
  CloseHandle(process);
  DWORD_PTR counts = 0;
  if (Send(main, qv::kQueryMessage, 0, qv::kObjectCountQuery, &counts) && (counts & qv::kObjectCountsPresent)) {
    std::printf("counted_gdi %lu\n", static_cast<unsigned long>(counts & 0x7FFF));
    std::printf("counted_user %lu\n", static_cast<unsigned long>((counts >> 15) & 0x7FFF));
  }
  for (const auto& [code, name] :
       {std::pair{qv::kHandleCountQuery, "counted_handles"}, std::pair{qv::kPrivateKibQuery, "counted_private_kib"}}) {
    DWORD_PTR value = 0;
    if (Send(main, qv::kQueryMessage, 0, code, &value) && (value & qv::kObjectCountsPresent))
      std::printf("%s %lu\n", name, static_cast<unsigned long>(value & ~qv::kObjectCountsPresent));
  }
  return 0;
}

int Refresh(HWND main, int times) {
  for (int k = 0; k < times; ++k)
    if (!Send(main, qv::kQueryMessage, 0, static_cast<LPARAM>(qv::QueryCode::Refresh)))
      return Fail("refresh not answered");
  return 0;
}

int About(HWND main, int times) {
  for (int k = 0; k < times; ++k) {
    if (!Send(main, WM_COMMAND, qv::kCommandAbout, 0)) return Fail("the about command was not answered");
    HWND about = WaitFor([&] { return FindWindowExA(main, nullptr, "Q!v Info", nullptr); });
    if (!about) return Fail("the about window did not open");
    PaintNow(about);
    Send(about, WM_CLOSE, 0, 0);
    if (!WaitFor([&] { return FindWindowExA(main, nullptr, "Q!v Info", nullptr); }, true))
      return Fail("the about window did not close");
  }
  return 0;
}

int Calendar(HWND main, int times) {
  for (int k = 0; k < times; ++k) {
    // A key acts on its release after its press, as typed.
    if (!Send(main, WM_KEYDOWN, qv::kKeyF4, 0) || !Send(main, WM_KEYUP, qv::kKeyF4, 0))
      return Fail("F4 was not answered");
    HWND calendar = WaitFor([] { return FindWindowA("Q!v Calendar", nullptr); });
    if (!calendar) return Fail("the calendar did not open");
    PaintNow(calendar);
    Send(calendar, WM_CLOSE, 0, 0);
    if (!WaitFor([] { return FindWindowA("Q!v Calendar", nullptr); }, true)) return Fail("the calendar did not close");
  }
  return 0;
}

int Settings(HWND main, int times) {
  for (int k = 0; k < times; ++k) {
    // Posted: the dialog runs modally inside the handler of this message.
    PostMessageA(main, WM_COMMAND, qv::kCommandSettings, 0);
    HWND dialog = WaitFor([&] { return SettingsDialogOf(main); });
    if (!dialog) return Fail("the settings dialog did not open");
    PaintNow(dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    if (!WaitFor([&] { return SettingsDialogOf(main); }, true)) return Fail("the settings dialog did not close");
    // The main window is back in its own message loop.
    if (!Send(main, qv::kQueryMessage, 0, static_cast<LPARAM>(qv::QueryCode::Presence))) return Fail("no answer");
  }
  return 0;
}

bool RunSecondCopy(const std::string& exe, const std::string& skin) {
  std::string commandLine = "\"" + exe + "\" \"" + skin + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  const bool ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
  // A copy left waiting on a program that hangs would hold this driver's output open.
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended;
}

int Skins(HWND main, int times, const std::string& exe, const std::vector<std::string>& skins) {
  const int cycle = static_cast<int>(skins.size()) + 1;
  for (int k = 0; k < times; ++k) {
    const int step = k % cycle;
    if (step == 0) {
      if (!Send(main, WM_COMMAND, qv::kCommandBuiltInSkin, 0))
        return Fail("the built-in skin command was not answered");
    } else if (!RunSecondCopy(exe, skins[step - 1])) {
      return Fail("the second copy did not start or did not end");
    }
  }
  return 0;
}

// Receives the replies of the stress queries: the program sends them with WM_COPYDATA while
// the query is being handled, so they arrive while this thread waits in SendMessageTimeout.
std::atomic<int> g_replies{0};

LRESULT CALLBACK ReplyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    ++g_replies;
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeReplyWindow() {
  WNDCLASSA type{};
  type.lpfnWndProc = ReplyWindowProc;
  type.hInstance = GetModuleHandleA(nullptr);
  type.lpszClassName = "qvsoak reply";
  RegisterClassA(&type);
  return CreateWindowExA(0, type.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
}

// Moves the pointer to and fro over the window, and posts the moves too (a pointer the
// display does not move still reaches the window's mouse handler).
void MoveMouse(HWND main, const std::atomic<bool>& done) {
  for (int k = 0; !done; ++k) {
    RECT r{};
    GetClientRect(main, &r);
    const int x = 10 + (k * 7) % std::max(1L, r.right - 20);
    const int y = 10 + (k * 13) % std::max(1L, r.bottom - 20);
    POINT screen{x, y};
    ClientToScreen(main, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(main, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    Sleep(5);
  }
}

void SwitchSkins(HWND main, const std::string& exe, const std::vector<std::string>& skins,
                 const std::atomic<bool>& done, std::atomic<bool>& failed) {
  for (size_t k = 0; !done && !failed; ++k) {
    const size_t step = k % (skins.size() + 1);
    const bool ok =
        step == 0 ? Send(main, WM_COMMAND, qv::kCommandBuiltInSkin, 0) : RunSecondCopy(exe, skins[step - 1]);
    if (!ok) failed = true;
    Sleep(500);
  }
}

int Stress(HWND main, int seconds, const std::string& exe, const std::vector<std::string>& skins) {
  HWND reply = MakeReplyWindow();
  if (!reply) return Fail("cannot make the reply window");
  std::atomic<bool> done{false}, skinFailed{false};
  std::thread mouse(MoveMouse, main, std::cref(done));
  std::thread skinner(SwitchSkins, main, exe, std::cref(skins), std::cref(done), std::ref(skinFailed));
  // Every other query a refresh, which makes the tray icon blink again: the next mouse move
  // then changes the icon while the next query arrives.
  const qv::QueryCode codes[] = {qv::QueryCode::Refresh,    qv::QueryCode::Presence,   qv::QueryCode::Refresh,
                                 qv::QueryCode::DatesText,  qv::QueryCode::Refresh,    qv::QueryCode::EventsText,
                                 qv::QueryCode::Refresh,    qv::QueryCode::DatesLinks, qv::QueryCode::Refresh,
                                 qv::QueryCode::EventsLinks};
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  int sent = 0, expected = 0;
  const char* failure = nullptr;
  while (!failure && static_cast<LONG>(end - GetTickCount()) > 0) {
    const qv::QueryCode code = codes[sent % (sizeof codes / sizeof codes[0])];
    if (!Send(main, qv::kQueryMessage, reinterpret_cast<WPARAM>(reply), static_cast<LPARAM>(code))) {
      failure = "a query went unanswered for 10 s: the program hangs";
    } else {
      ++sent;
      if (code != qv::QueryCode::Refresh) ++expected;
      if (g_replies != expected) failure = "a query's reply did not come";
    }
    if (skinFailed) failure = "a skin switch was not answered";
  }
  done = true;
  mouse.join();
  skinner.join();
  DestroyWindow(reply);
  if (failure) return Fail(failure);
  std::printf("stress: %d queries answered, %d replies\n", sent, g_replies.load());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return Fail(
        "usage: qvsoak measure | refresh N | about N | calendar N | settings N | skins N EXE SKIN... | stress S EXE "
        "SKIN...");
  HWND main = MainWindow();
  if (!main) return Fail("no running copy of the program was found");
  const std::string command = argv[1];
  const int times = argc > 2 ? std::atoi(argv[2]) : 0;
  if (command == "measure") return Measure(main);
  if (command == "refresh") return Refresh(main, times);
  if (command == "about") return About(main, times);
  if (command == "calendar") return Calendar(main, times);
  if (command == "settings") return Settings(main, times);
  if (command == "send" && argc > 3)
    return Send(main, static_cast<UINT>(std::strtoul(argv[2], nullptr, 0)), std::strtoul(argv[3], nullptr, 0), 0)
               ? 0
               : Fail("the message was not answered");
  if (command == "stress" && argc > 3)
    return Stress(main, times, argv[3], std::vector<std::string>(argv + 4, argv + argc));
  if (command == "skins" && argc > 4)
    return Skins(main, times, argv[3], std::vector<std::string>(argv + 4, argv + argc));
  return Fail("unknown command");
}
