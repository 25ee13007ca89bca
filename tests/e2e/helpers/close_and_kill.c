/* Asks the running copy of the program to close (query code 1) and terminates it that many
   milliseconds later, unless it ended before; prints "killed" or "ended" and the milliseconds
   it waited. Usage: close_and_kill MILLISECONDS */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: close_and_kill MILLISECONDS\n");
    return 2;
  }
  HWND window = FindWindowA(NULL, "Afx Q!v");
  DWORD id = 0;
  if (!window || !GetWindowThreadProcessId(window, &id)) {
    printf("no running copy\n");
    return 1;
  }
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
  if (!process) {
    printf("cannot open the process (%lu)\n", GetLastError());
    return 1;
  }
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  PostMessageA(window, 1026, 0, 1);
  QueryPerformanceCounter(&start);
  BOOL ended = WaitForSingleObject(process, (DWORD)atol(argv[1])) == WAIT_OBJECT_0;
  QueryPerformanceCounter(&now);
  if (!ended) TerminateProcess(process, 9);
  WaitForSingleObject(process, 10000);
  CloseHandle(process);
  printf("%s %lld\n", ended ? "ended" : "killed", (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart);
  return 0;
}
