// The window and dialog procedures that hand every message to its object, and class registration.
#include "platform/win32/Win32Window.h"

#include <commdlg.h>

#include "platform/win32/ObjectCount.h"

namespace qv {

LRESULT CALLBACK TargetWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* target = reinterpret_cast<MessageTarget*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    // The creation parameter can be read from lParam in this message only; later messages find the
    // target in the window's user data.
    target = static_cast<MessageTarget*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
    if (target) target->AttachWindow(UserMade(hwnd));
  }
  if (!target) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The stored pointer goes first, so a message sent while the target handles this one falls to
    // DefWindowProcA. The local copy still delivers the last message, and its result is saved
    // because the target may no longer exist after WindowGone.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    const LRESULT result = target->HandleMessage(hwnd, message, wParam, lParam);
    target->WindowGone();
    UserGone(true);
    return result;
  }
  return target->HandleMessage(hwnd, message, wParam, lParam);
}

bool RegisterTargetClass(HINSTANCE instance, const WindowClassSpec& spec) {
  WNDCLASSA wc{};
  // A class that is already there keeps its own style, icon and cursor; the values in spec are
  // then not applied.
  if (GetClassInfoA(instance, spec.name, &wc)) return true;
  wc.style = spec.style;
  wc.lpfnWndProc = TargetWindowProc;
  wc.hInstance = instance;
  wc.hIcon = spec.icon;
  wc.hCursor = spec.cursor;
  wc.lpszClassName = spec.name;
  // The second test accepts a class registered between the query above and this call.
  return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

namespace {

INT_PTR Dispatch(DialogTarget* target, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Stored before InitDialog runs, because filling controls there can already send messages back
    // to this dialog.
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(target));
    return target ? target->InitDialog(hwnd) : FALSE;
  }
  // The argument counts for WM_INITDIALOG only. Messages that come earlier, such as WM_SETFONT,
  // find no stored target and return FALSE, which means not handled.
  target = reinterpret_cast<DialogTarget*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  return target ? target->HandleDialogMessage(hwnd, message, wParam, lParam) : FALSE;
}

}  // namespace

INT_PTR CALLBACK TargetDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(message == WM_INITDIALOG ? reinterpret_cast<DialogTarget*>(lParam) : nullptr, hwnd, message, wParam,
                  lParam);
}

UINT_PTR CALLBACK TargetFileDialogHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogTarget* target = nullptr;
  // In other messages lParam is no OPENFILENAMEA, so it must not be read as one.
  if (message == WM_INITDIALOG)
    target = reinterpret_cast<DialogTarget*>(reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
  return static_cast<UINT_PTR>(Dispatch(target, hwnd, message, wParam, lParam));
}

}  // namespace qv
