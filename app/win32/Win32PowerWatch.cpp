// The session, display and sleep notifications of the main window.
#include "app/win32/Win32PowerWatch.h"

#include "app/logic/MainWindowLogic.h"
#include "platform/win32/Win32LateBound.h"

namespace qv {
namespace {

// The system's values, spelt out: the headers give them only to programs for later systems.
constexpr UINT kSessionChange = 0x02B1;  // WM_WTSSESSION_CHANGE
constexpr WPARAM kSessionLock = 7;       // WTS_SESSION_LOCK
constexpr WPARAM kSessionUnlock = 8;     // WTS_SESSION_UNLOCK
constexpr DWORD kThisSession = 0;        // NOTIFY_FOR_THIS_SESSION
constexpr WPARAM kResumeSuspend = 7;     // PBT_APMRESUMESUSPEND
constexpr WPARAM kResumeAutomatic = 0x12;
constexpr WPARAM kPowerSettingChange = 0x8013;
constexpr DWORD kNotifyWindow = 0;  // DEVICE_NOTIFY_WINDOW_HANDLE
// GUID_CONSOLE_DISPLAY_STATE: its data is a DWORD, 0 off, 1 on, 2 dimmed.
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

struct PowerSetting {  // POWERBROADCAST_SETTING
  GUID setting;
  DWORD length;
  UCHAR data[1];
};

}  // namespace

Win32PowerWatch::Win32PowerWatch(HWND window) : window_(window) {
  sessionRegistered_ = late::WTSRegisterSessionNotification(window, kThisSession) != FALSE;
  displayRegistration_ = late::RegisterPowerSettingNotification(window, kConsoleDisplayState, kNotifyWindow);
}

Win32PowerWatch::~Win32PowerWatch() {
  if (sessionRegistered_) late::WTSUnRegisterSessionNotification(window_);
  if (displayRegistration_) late::UnregisterPowerSettingNotification(displayRegistration_);
}

bool Win32PowerWatch::Translate(UINT message, WPARAM wParam, LPARAM lParam, MainWindowLogic& logic) const {
  if (message == kSessionChange) {
    if (wParam == kSessionLock) logic.OnSessionLocked(true);
    if (wParam == kSessionUnlock) logic.OnSessionLocked(false);
    return true;
  }
  if (message != WM_POWERBROADCAST) return false;
  if (wParam == kResumeSuspend || wParam == kResumeAutomatic) logic.OnResume();
  if (wParam == kPowerSettingChange && lParam) {
    const auto* change = reinterpret_cast<const PowerSetting*>(lParam);
    if (IsEqualGUID(change->setting, kConsoleDisplayState) && change->length >= sizeof(DWORD)) {
      DWORD state;
      CopyMemory(&state, change->data, sizeof state);
      logic.OnDisplayOn(state != 0);
    }
  }
  return true;
}

}  // namespace qv
