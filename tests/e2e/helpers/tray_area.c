/* What the shell does to the running copy's tray icon: "lose" removes it from the notification
   area, as a restart of Explorer does; "made" broadcasts the shell's registered TaskbarCreated
   message, as the new Explorer does once its area is there. Usage: tray_area lose|made */
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  HWND window = FindWindowA(NULL, "Afx Q!v");
  if (!window) {
    printf("no running copy\n");
    return 1;
  }
  if (argc == 2 && strcmp(argv[1], "lose") == 0) {
    NOTIFYICONDATAA data;
    memset(&data, 0, sizeof data);
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = window;
    data.uID = 1; /* the program's one icon */
    return Shell_NotifyIconA(NIM_DELETE, &data) ? 0 : 3;
  }
  if (argc == 2 && strcmp(argv[1], "made") == 0)
    return PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0) ? 0 : 3;
  fprintf(stderr, "usage: tray_area lose|made\n");
  return 2;
}
