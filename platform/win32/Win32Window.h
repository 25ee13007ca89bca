// The one way a window or dialog of the program reaches its object: the object is handed over at
// creation, stored in the window on its first message and forgotten after its last, and every
// message in between is passed to it. Window classes are registered here too.
#pragma once

#include <windows.h>

namespace qv {

// The object behind a window made with CreateWindowExA(..., TargetWindowProc's class, ...,
// target) as the creation parameter.
class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
  // On WM_NCCREATE, before any message reaches HandleMessage.
  virtual void AttachWindow(HWND hwnd) = 0;
  virtual LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // After WM_NCDESTROY has been handled, the window's last message; the target may delete
  // itself here.
  virtual void WindowGone() {}
};

// The procedure of every window class of the program: `this` in GWLP_USERDATA from WM_NCCREATE
// to WM_NCDESTROY; messages before the first or without a target go to DefWindowProcA.
LRESULT CALLBACK TargetWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Takes the target out of a window whose object goes before it does.
inline void ForgetTarget(HWND hwnd) { SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0); }

struct WindowClassSpec {
  const char* name;
  UINT style = 0;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
};
// Registers a class with TargetWindowProc; true when it is registered, now or before.
bool RegisterTargetClass(HINSTANCE instance, const WindowClassSpec& spec);

// The object behind a dialog or dialog page made with DialogBoxParamA / CreateDialogParamA and
// TargetDialogProc, the target as the parameter.
class DialogTarget {
 public:
  virtual ~DialogTarget() = default;
  // WM_INITDIALOG: what the dialog procedure returns for it (TRUE: the system sets the focus).
  virtual INT_PTR InitDialog(HWND hwnd) = 0;
  virtual INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// `this` in DWLP_USER from WM_INITDIALOG on; ForgetDialogTarget takes it out again.
inline void ForgetDialogTarget(HWND hwnd) { SetWindowLongPtrA(hwnd, DWLP_USER, 0); }
INT_PTR CALLBACK TargetDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The same for the child template of an open-file dialog, whose WM_INITDIALOG carries the
// OPENFILENAMEA with the target in lCustData.
UINT_PTR CALLBACK TargetFileDialogHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qv
