/* Holds a file open for reading, as an editor, a sync client or a virus scanner does, until a
   stop file appears (or two minutes pass); prints "held" once the file is open.
   Usage: hold_file rw|rwd PATH STOPFILE   (share mode read+write, or read+write+delete) */
#include <windows.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: hold_file rw|rwd PATH STOPFILE\n");
    return 2;
  }
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (strcmp(argv[1], "rwd") == 0) share |= FILE_SHARE_DELETE;
  HANDLE file = CreateFileA(argv[2], GENERIC_READ, share, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    printf("cannot open %s (%lu)\n", argv[2], GetLastError());
    return 1;
  }
  printf("held\n");
  fflush(stdout);
  for (int waited = 0; GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES && waited < 120000; waited += 20) {
    Sleep(20);
  }
  CloseHandle(file);
  return 0;
}
