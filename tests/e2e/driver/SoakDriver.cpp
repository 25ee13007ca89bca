// qvsoak: drives a running quilvesp.exe for the soak test from inside Windows (or Wine), where
// thousands of requests cost no process start each, and reads the program's resource figures.
//   qvsoak measure                       the figures, one "name value" line each
//   qvsoak refresh N                     query code 4, N times
//   qvsoak about N | calendar N | settings N    the window opened and closed N times
//   qvsoak skins N EXE SKIN...           N switches: the built-in skin, then each SKIN handed
//                                        to the running copy by a second copy of EXE
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return Fail("usage: qvsoak measure | refresh N | about N | calendar N | settings N | skins N EXE SKIN...");
  HWND main = MainWindow();
  if (!main) return Fail("no running copy of the program was found");
  const std::string command = argv[1];
  const int times = argc > 2 ? std::atoi(argv[2]) : 0;
  if (command == "measure") return Measure(main);
  if (command == "refresh") return Refresh(main, times);
  if (command == "about") return About(main, times);
  if (command == "calendar") return Calendar(main, times);
  if (command == "settings") return Settings(main, times);
  if (command == "skins" && argc > 4)
    return Skins(main, times, argv[3], std::vector<std::string>(argv + 4, argv + argc));
  return Fail("unknown command");
}
