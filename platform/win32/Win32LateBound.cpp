// The late-bound system functions.
#include "platform/win32/Win32LateBound.h"

#include <string>

namespace qv::late {
namespace {

// A DLL of the system folder only, never one found beside the program or in the current folder.
HMODULE SystemLibrary(const char* name) {
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, sizeof folder);
  // On success the count leaves out the terminator; with a buffer too small it is the size needed,
  // terminator included. A result of 260 or more for these 260 bytes therefore means that folder
  // holds no usable path.
  if (length == 0 || length >= sizeof folder) return nullptr;
  return LoadLibraryA((std::string(folder, length) + "\\" + name).c_str());
}

// The function, looked up once per process; the DLL stays loaded for the rest of the run.
template <typename Function>
Function Find(const char* library, const char* name) {
  // Nothing is remembered here: the static in each wrapper keeps the pointer. The module handle is
  // never freed, since that pointer would dangle if the DLL were unloaded.
  HMODULE module = SystemLibrary(library);
  // The step through void* avoids compiler warnings about casting between unrelated function
  // pointer types.
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

BOOL InitCommonControlsEx(DWORD classes) {
  // By name, as the import it replaces was found: the manifest's activation context then
  // gives the themed version 6 of the controls, which lives outside the system folder.
  static const auto function = [] {
    HMODULE module = LoadLibraryA("comctl32.dll");
    return module ? reinterpret_cast<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>(
                        reinterpret_cast<void*>(GetProcAddress(module, "InitCommonControlsEx")))
                  : nullptr;
  }();
  // The structure's first member is its own size, by which the system recognises its layout.
  const INITCOMMONCONTROLSEX request{sizeof request, classes};
  return function ? function(&request) : FALSE;
}

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) {
  // The static is set on the first call, under the language's guard against two threads doing it
  // at once. A null result is kept too, so a failed lookup is not tried again in this run.
  static const auto function = Find<BOOL(WINAPI*)(OPENFILENAMEA*)>("comdlg32.dll", "GetOpenFileNameA");
  return function ? function(dialog) : FALSE;
}

DWORD CommDlgExtendedError() {
  static const auto function = Find<DWORD(WINAPI*)()>("comdlg32.dll", "CommDlgExtendedError");
  // 0 is also what the system function gives after a cancelled dialog, so a caller cannot tell a
  // missing function from a cancel.
  return function ? function() : 0;
}

HRESULT CoInitialize(void* reserved) {
  static const auto function = Find<HRESULT(WINAPI*)(void*)>("ole32.dll", "CoInitialize");
  // A failure code makes Win32ShellLinks::BeginLinks record that nothing was initialised, so
  // EndLinks skips the balancing CoUninitialize.
  return function ? function(reserved) : E_FAIL;
}

void CoUninitialize() {
  static const auto function = Find<void(WINAPI*)()>("ole32.dll", "CoUninitialize");
  if (function) function();
}

HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId, void** object) {
  static const auto function =
      Find<HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**)>("ole32.dll", "CoCreateInstance");
  // COM callers expect a null out pointer after a failure, so it is cleared here as well; object
  // itself must not be null.
  if (!function) {
    *object = nullptr;
    return E_FAIL;
  }
  return function(classId, outer, context, interfaceId, object);
}

void CoTaskMemFree(void* memory) {
  static const auto function = Find<void(WINAPI*)(void*)>("ole32.dll", "CoTaskMemFree");
  if (function) function(memory);
}

BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags) {
  static const auto function = Find<BOOL(WINAPI*)(const char*, HMODULE, DWORD)>("winmm.dll", "PlaySoundA");
  // A null sound stops the one playing. Any call here loads the DLL first, which is why
  // Win32Sound::StopAll checks for the loaded module beforehand.
  return function ? function(sound, module, flags) : FALSE;
}

BOOL WTSRegisterSessionNotification(HWND window, DWORD flags) {
  static const auto function = Find<BOOL(WINAPI*)(HWND, DWORD)>("wtsapi32.dll", "WTSRegisterSessionNotification");
  return function ? function(window, flags) : FALSE;
}

BOOL WTSUnRegisterSessionNotification(HWND window) {
  static const auto function = Find<BOOL(WINAPI*)(HWND)>("wtsapi32.dll", "WTSUnRegisterSessionNotification");
  return function ? function(window) : FALSE;
}

void* RegisterPowerSettingNotification(HWND window, const GUID& setting, DWORD flags) {
  static const auto function =
      Find<void*(WINAPI*)(HANDLE, const GUID*, DWORD)>("user32.dll", "RegisterPowerSettingNotification");
  // The result is the registration to hand to UnregisterPowerSettingNotification later.
  return function ? function(window, &setting, flags) : nullptr;
}

BOOL UnregisterPowerSettingNotification(void* registration) {
  static const auto function = Find<BOOL(WINAPI*)(void*)>("user32.dll", "UnregisterPowerSettingNotification");
  // The null from a failed registration may be passed in: it gives FALSE without reaching the
  // system.
  return function && registration ? function(registration) : FALSE;
}

HRESULT AssocQueryStringA(DWORD flags, int what, const char* association, const char* extra, char* out,
                          DWORD* outLength) {
  static const auto function =
      Find<HRESULT(WINAPI*)(DWORD, int, const char*, const char*, char*, DWORD*)>("shlwapi.dll", "AssocQueryStringA");
  // On entry outLength holds the size of out. E_FAIL sends OpenPageAt to its plain shell open.
  return function ? function(flags, what, association, extra, out, outLength) : E_FAIL;
}

}  // namespace qv::late
