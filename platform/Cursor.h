// A cursor as the window host loads it: a file (static .cur or animated .ani) that the Win32
// adapter loads with LoadCursorFromFileA(path), or a cursor resource of the program.
#pragma once

#include <string>

namespace qv {

// bytes holds the file as read; resourceId is non-zero for a resource (path empty then).
struct CursorSource {
  std::string path;
  std::string bytes;
  int resourceId = 0;
  bool animated = false;

  bool Present() const { return resourceId != 0 || !bytes.empty(); }
};

}  // namespace qv
