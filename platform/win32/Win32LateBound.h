// System functions that only some commands need (the common controls, file dialogs, shortcuts,
// sounds), found in their DLL at first use: a start then maps neither the DLL nor what it pulls
// in (the file dialogs' DLL brings the printing DLLs with it). Each returns failure when it
// cannot be found.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

namespace qv::late {

// Registers the window classes of the common controls: before a tooltip or a dialog with such
// controls is made.
BOOL InitCommonControlsEx(DWORD classes);
BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
DWORD CommDlgExtendedError();
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId, void** object);
void CoTaskMemFree(void* memory);
BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);
// The session's lock and unlock, as WM_WTSSESSION_CHANGE to the window.
BOOL WTSRegisterSessionNotification(HWND window, DWORD flags);
BOOL WTSUnRegisterSessionNotification(HWND window);
// A power setting's changes, as WM_POWERBROADCAST to the window; null where the system has
// no such notification.
void* RegisterPowerSettingNotification(HWND window, const GUID& setting, DWORD flags);
BOOL UnregisterPowerSettingNotification(void* registration);
// The text the shell associates with a file kind (ASSOCSTR_COMMAND: its command line).
HRESULT AssocQueryStringA(DWORD flags, int what, const char* association, const char* extra, char* out,
                          DWORD* outLength);

}  // namespace qv::late
