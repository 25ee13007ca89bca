// The cursor is made and released again: the window's class cursor is made later from the
// same file, by the window that shows it.
#include "platform/win32/Win32CursorFiles.h"

#include <windows.h>

namespace qv {

bool Win32CursorFiles::Loads(const std::string& path) {
  HCURSOR cursor = LoadCursorFromFileA(path.c_str());
  if (!cursor) return false;
  DestroyCursor(cursor);
  return true;
}

}  // namespace qv
