// The yardstick of the idle bench for a blinking tray icon: a program with no window shown
// that only changes its tray icon every 500 ms, the least a reminder blinking in the tray
// can do.
#include <windows.h>
#include <shellapi.h>

namespace {

constexpr UINT kTrayId = 1;
constexpr UINT kTrayMessage = WM_APP + 1;

void SendTray(HWND window, DWORD action, HICON icon) {
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window;
  data.uID = kTrayId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = icon;
  lstrcpynA(data.szTip, "Bare tray", sizeof data.szTip);
  Shell_NotifyIconA(action, &data);
}

struct Blink {
  HICON icons[2];
  int shown = 0;
};

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_TIMER: {
      Blink* blink = reinterpret_cast<Blink*>(GetWindowLongPtrA(window, GWLP_USERDATA));
      blink->shown = 1 - blink->shown;
      SendTray(window, NIM_MODIFY, blink->icons[blink->shown]);
      return 0;
    }
    case WM_DESTROY:
      SendTray(window, NIM_DELETE, nullptr);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, w, l);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "BareTray";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "BareTray", "Bare tray", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  Blink blink{{LoadIconA(nullptr, MAKEINTRESOURCEA(32512)), LoadIconA(nullptr, MAKEINTRESOURCEA(32516))}};
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&blink));
  SendTray(window, NIM_ADD, blink.icons[0]);
  SetTimer(window, 1, 500, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
