#include "platform/win32/Win32Strings.h"

#include <windows.h>

namespace qv {

std::string Win32Strings::Load(int id) const {
  // The longest built-in text (the credits) stays well below this.
  char buffer[4096];
  int n = LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(id), buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, n) : std::string();
}

}  // namespace qv
