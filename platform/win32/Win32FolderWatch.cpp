// FindFirstChangeNotificationA on each folder, for names, sizes and write times: an editor that
// saves in place, one that writes a new file and renames it over the old, and a sync program
// that replaces files are all seen. A folder that is itself replaced signals its old handle
// once more or fails it; the caller then watches again.
#include "platform/win32/Win32FolderWatch.h"

#include <algorithm>

namespace qv {
namespace {

// One slot of the wait goes to the request event.
constexpr size_t kMostFolders = MAXIMUM_WAIT_OBJECTS - 1;

}  // namespace

Win32FolderWatch::Win32FolderWatch(HWND window, UINT message)
    : window_(window),
      message_(message),
      request_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      taken_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
  if (request_ && taken_) thread_ = std::thread([this] { Run(); });
}

Win32FolderWatch::~Win32FolderWatch() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    SetEvent(request_);
    thread_.join();
  }
  if (request_) CloseHandle(request_);
  if (taken_) CloseHandle(taken_);
}

bool Win32FolderWatch::Watch(const std::vector<std::string>& folders) {
  if (!thread_.joinable()) return false;  // no thread: the caller checks the stamps on its timer
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = folders;
  }
  // The handles belong to the waiting thread: it closes the old ones and opens the new ones,
  // so that none is closed while it is waited on.
  SetEvent(request_);
  WaitForSingleObject(taken_, INFINITE);
  std::lock_guard<std::mutex> lock(mutex_);
  return all_;
}

bool Win32FolderWatch::TakeChange() { return changed_.exchange(false); }

void Win32FolderWatch::Tell() {
  if (!changed_.exchange(true)) PostMessageA(window_, message_, 0, 0);
}

void Win32FolderWatch::CloseAll() {
  for (HANDLE h : handles_) FindCloseChangeNotification(h);
  handles_.clear();
}

bool Win32FolderWatch::WatchRequested() {
  std::vector<std::string> folders;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return false;
    folders = requested_;
  }
  CloseAll();
  bool all = folders.size() <= kMostFolders;
  for (const std::string& folder : folders) {
    if (handles_.size() == kMostFolders) break;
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
  std::lock_guard<std::mutex> lock(mutex_);
  all_ = all;
  return true;
}

void Win32FolderWatch::Run() {
  for (;;) {
    std::vector<HANDLE> waits{request_};
    waits.insert(waits.end(), handles_.begin(), handles_.end());
    const DWORD state = WaitForMultipleObjects(static_cast<DWORD>(waits.size()), waits.data(), FALSE, INFINITE);
    if (state == WAIT_OBJECT_0) {
      const bool goOn = WatchRequested();
      SetEvent(taken_);
      if (goOn) continue;
      CloseAll();
      return;
    }
    if (state > WAIT_OBJECT_0 && state < WAIT_OBJECT_0 + waits.size()) {
      // Armed again at once; a handle that cannot be armed again is dropped, and the caller,
      // told of a change, watches again.
      const HANDLE h = waits[state - WAIT_OBJECT_0];
      if (!FindNextChangeNotification(h)) {
        FindCloseChangeNotification(h);
        handles_.erase(std::find(handles_.begin(), handles_.end(), h));
      }
    } else {
      CloseAll();  // a handle went bad: all are dropped until the caller watches again
    }
    Tell();
  }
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
