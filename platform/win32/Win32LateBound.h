// System functions that only some commands need (the file dialogs, shortcuts, sounds), found in
// their DLL at first use: a start then maps neither the DLL nor what it pulls in (the file
// dialogs' DLL brings the printing DLLs with it). Each returns failure when it cannot be found.
#pragma once

#include <windows.h>
#include <commdlg.h>

namespace qv::late {

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
DWORD CommDlgExtendedError();
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId, void** object);
void CoTaskMemFree(void* memory);
BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);

}  // namespace qv::late
