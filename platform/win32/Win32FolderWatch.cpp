// FindFirstChangeNotificationA on each folder, for names, sizes and write times: an editor that
// saves in place, one that writes a new file and renames it over the old, and a sync program
// that replaces files are all seen. A folder that is itself replaced signals its old handle
// once more or fails it; the caller then watches again.
#include "platform/win32/Win32FolderWatch.h"

namespace qv {

Win32FolderWatch::~Win32FolderWatch() { CloseAll(); }

void Win32FolderWatch::CloseAll() {
  for (HANDLE h : handles_) FindCloseChangeNotification(h);
  handles_.clear();
}

bool Win32FolderWatch::Watch(const std::vector<std::string>& folders) {
  CloseAll();
  bool all = true;
  for (const std::string& folder : folders) {
    // A drive root given as "C:" is the current folder of that drive: watched as "C:\".
    const std::string path = folder.size() == 2 && folder[1] == ':' ? folder + "\\" : folder;
    const HANDLE h = FindFirstChangeNotificationA(path.c_str(), FALSE,
                                                  FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                                      FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (h == INVALID_HANDLE_VALUE) {
      all = false;
      continue;
    }
    handles_.push_back(h);
  }
  return all;
}

bool Win32FolderWatch::TakeChange() {
  bool changed = false;
  for (HANDLE h : handles_) {
    const DWORD state = WaitForSingleObject(h, 0);
    if (state == WAIT_OBJECT_0) {
      // Re-armed at once; a handle that cannot be re-armed has answered true, and the caller
      // watches again.
      FindNextChangeNotification(h);
      changed = true;
    } else if (state == WAIT_FAILED) {
      changed = true;
    }
  }
  return changed;
}

std::uint64_t Win32FolderWatch::Stamp(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  const std::uint64_t time =
      static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
  const std::uint64_t size = static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  // Time and size together: a save within the same timer tick of a coarse file system still
  // differs in size most of the time, and a same-size save in time.
  return time * 1000003u ^ size ^ 1;
}

}  // namespace qv
