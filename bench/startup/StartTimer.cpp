// Starts a command and reports, on stdout, the milliseconds from CreateProcess to the moment a
// visible top-level window with the given title exists, and the process's peak working set.
// usage: starttimer.exe TITLE SETTLE_MS COMMAND_LINE
//   SETTLE_MS: how long the program runs on after its window shows before the peak working set
//   is read and the program is ended.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Search {
  const char* title;
  DWORD processId;
  bool found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  char title[256];
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window) && GetWindowTextA(window, title, sizeof title) > 0 &&
      std::strcmp(title, search->title) == 0) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: starttimer.exe TITLE SETTLE_MS COMMAND_LINE\n");
    return 2;
  }
  const char* title = argv[1];
  const int settle = std::atoi(argv[2]);
  std::string command = argv[3];
  for (int i = 4; i < argc; ++i) command += std::string(" ") + argv[i];

  LARGE_INTEGER frequency, start, shown;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "starttimer: cannot start '%s' (error %lu)\n", command.c_str(), GetLastError());
    return 1;
  }
  Search search{title, process.dwProcessId, false};
  for (;;) {
    EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
    QueryPerformanceCounter(&shown);
    if (search.found) break;
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0 || Milliseconds(start, shown, frequency) > 30000) {
      std::fprintf(stderr, "starttimer: no visible window '%s' appeared\n", title);
      TerminateProcess(process.hProcess, 1);
      return 1;
    }
  }
  Sleep(static_cast<DWORD>(settle));
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::printf("%.1f %.2f\n", Milliseconds(start, shown, frequency),
              static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0));
  return 0;
}
