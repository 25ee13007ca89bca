// Shell links written with CLSID_ShellLink / IShellLinkA and saved by IPersistFile, whose Save
// takes a UTF-16 path: the ANSI link path is converted from the ANSI code page first.
#include "platform/win32/Win32ShellLinks.h"

#include <windows.h>
// The COM and shell headers need windows.h before them.
#include <objbase.h>
#include <shlobj.h>

#include "platform/win32/Win32LateBound.h"

namespace qv {

void Win32ShellLinks::BeginLinks() {
  // S_FALSE (already initialised on this thread) must be balanced as well; a thread set to
  // another apartment model (RPC_E_CHANGED_MODE) is left as it is.
  initialised_ = SUCCEEDED(late::CoInitialize(nullptr));
}

void Win32ShellLinks::EndLinks() {
  if (initialised_) late::CoUninitialize();
  initialised_ = false;
}

bool Win32ShellLinks::CreateShortcut(const std::string& linkPath, const std::string& target,
                                     const std::string& arguments) {
  WCHAR widePath[MAX_PATH];
  if (MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH) == 0) return false;

  IShellLinkA* link = nullptr;
  if (FAILED(late::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&link)))) {
    return false;
  }
  bool saved = false;
  if (SUCCEEDED(link->SetPath(target.c_str())) && SUCCEEDED(link->SetArguments(arguments.c_str()))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      saved = SUCCEEDED(file->Save(widePath, TRUE));
      file->Release();
    }
  }
  link->Release();
  return saved;
}

}  // namespace qv
