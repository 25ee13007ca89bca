/* What a test cannot see from outside the program: whether the main window takes input
   (prints "enabled" or "disabled"). Usage: main_window enabled */
#include <windows.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  HWND window = FindWindowA(NULL, "Afx Q!v");
  if (!window) {
    printf("no running copy\n");
    return 1;
  }
  if (argc == 2 && strcmp(argv[1], "enabled") == 0) {
    printf(IsWindowEnabled(window) ? "enabled\n" : "disabled\n");
    return 0;
  }
  fprintf(stderr, "usage: main_window enabled\n");
  return 2;
}
