/* Prints what a dialog shows: the selected tab of its tab strip, the control with the focus,
   each shown check box's state and edit's text, and each shown child's place in the dialog's
   client area (where xdotool's --window counts from under Wine without a window manager), one
   line each:
     page N
     focus ID CLASS
     check ID 0|1
     edit ID TEXT
     rect ID CLASS LEFT TOP RIGHT BOTTOM
   Usage: dialog_state TITLE. Exit code 1 when no window has that title. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>

static BOOL CALLBACK Report(HWND control, LPARAM topWindow) {
  char cls[64], text[1024];
  RECT place;
  if (!IsWindowVisible(control)) return TRUE;
  GetClassNameA(control, cls, sizeof cls);
  GetWindowRect(control, &place);
  MapWindowPoints(NULL, (HWND)topWindow, (POINT*)&place, 2);
  printf("rect %d %s %ld %ld %ld %ld\n", GetDlgCtrlID(control), cls, place.left, place.top, place.right, place.bottom);
  if (!lstrcmpiA(cls, WC_TABCONTROLA)) {
    printf("page %d\n", (int)SendMessageA(control, TCM_GETCURSEL, 0, 0));
  } else if (!lstrcmpiA(cls, "Button")) {
    const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX)
      printf("check %d %d\n", GetDlgCtrlID(control), (int)SendMessageA(control, BM_GETCHECK, 0, 0));
  } else if (!lstrcmpiA(cls, "Edit")) {
    /* Sent, not GetWindowTextA: that reads no edit of another process. */
    text[0] = 0;
    SendMessageA(control, WM_GETTEXT, sizeof text, (LPARAM)text);
    printf("edit %d %s\n", GetDlgCtrlID(control), text);
  }
  return TRUE;
}

int main(int argc, char** argv) {
  GUITHREADINFO info;
  char cls[64] = "";
  HWND top;
  if (argc < 2) return 2;
  top = FindWindowA(NULL, argv[1]);
  if (!top) return 1;
  EnumChildWindows(top, Report, (LPARAM)top);
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(top, NULL), &info) && info.hwndFocus) {
    GetClassNameA(info.hwndFocus, cls, sizeof cls);
    printf("focus %d %s\n", GetDlgCtrlID(info.hwndFocus), cls);
  }
  return 0;
}
