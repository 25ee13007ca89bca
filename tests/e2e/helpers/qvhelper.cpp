// A small Windows program the end-to-end cases run beside quilvesp.exe:
//   qvhelper hold SHARE PATH STOPFILE   holds PATH open for reading with the share mode SHARE
//                                       ("rw" or "rwd") until STOPFILE exists; prints "held"
//   qvhelper closekill MILLISECONDS     asks the running copy to close and terminates it that
//                                       long after, unless it ended before; prints "killed" or
//                                       "ended" and the milliseconds it waited
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Hold(const char* share, const char* path, const char* stopFile) {
  DWORD mode = FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (std::strcmp(share, "rwd") == 0) mode |= FILE_SHARE_DELETE;
  HANDLE file = CreateFileA(path, GENERIC_READ, mode, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::printf("cannot open %s (%lu)\n", path, GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  for (int waited = 0; GetFileAttributesA(stopFile) == INVALID_FILE_ATTRIBUTES && waited < 120000; waited += 20) {
    Sleep(20);
  }
  CloseHandle(file);
  return 0;
}

int CloseAndKill(long milliseconds) {
  HWND window = FindWindowA(nullptr, "Afx Q!v");
  DWORD id = 0;
  if (!window || !GetWindowThreadProcessId(window, &id)) {
    std::printf("no running copy\n");
    return 1;
  }
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
  if (!process) {
    std::printf("cannot open the process (%lu)\n", GetLastError());
    return 1;
  }
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  PostMessageA(window, 1026, 0, 1);  // query code 1: close
  QueryPerformanceCounter(&start);
  const bool ended = WaitForSingleObject(process, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
  QueryPerformanceCounter(&now);
  if (!ended) TerminateProcess(process, 9);
  WaitForSingleObject(process, 10000);
  CloseHandle(process);
  const long long elapsed = (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
  std::printf("%s %lld\n", ended ? "ended" : "killed", elapsed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "hold") == 0) return Hold(argv[2], argv[3], argv[4]);
  if (argc == 3 && std::strcmp(argv[1], "closekill") == 0) return CloseAndKill(std::atol(argv[2]));
  std::fprintf(stderr, "usage: qvhelper hold rw|rwd PATH STOPFILE | qvhelper closekill MILLISECONDS\n");
  return 2;
}
