// The bytes of one of the program's resources, read in place in the loaded image.
#pragma once

#include <windows.h>

#include <string_view>

namespace qv {

// Empty when the module has no such resource. The bytes live as long as the module.
inline std::string_view ResourceBytes(HINSTANCE module, int id, LPCSTR type) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return data ? std::string_view(static_cast<const char*>(data), SizeofResource(module, found)) : std::string_view();
}

}  // namespace qv
