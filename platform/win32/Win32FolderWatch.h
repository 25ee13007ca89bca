// The folder-watch port on Win32: one change notification per folder, waited on by a thread of
// its own that posts a message to the window when one fires, so that nothing polls while the
// files stay as they are.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/FolderWatch.h"

namespace qv {

// Owns its thread, its two events and the notification handles (the thread's alone); all are
// released when the watch goes.
class Win32FolderWatch final : public FolderWatch {
 public:
  // window gets message (no parameters) when a watched folder changed, once until the next
  // TakeChange.
  Win32FolderWatch(HWND window, UINT message);
  ~Win32FolderWatch() override;
  Win32FolderWatch(const Win32FolderWatch&) = delete;
  Win32FolderWatch& operator=(const Win32FolderWatch&) = delete;

  bool Watch(const std::vector<std::string>& folders) override;
  bool TakeChange() override;
  std::uint64_t Stamp(const std::string& path) override;

 private:
  void Run();
  bool WatchRequested();  // on the thread: the handles of the folders asked for
  void CloseAll();
  void Tell();

  HWND window_;
  UINT message_;
  HANDLE request_;  // other folders asked for, or the end
  HANDLE taken_;    // the thread has done what was asked
  std::mutex mutex_;
  std::vector<std::string> requested_;
  bool stopping_ = false;
  bool all_ = false;
  std::vector<HANDLE> handles_;
  std::atomic<bool> changed_{false};
  std::thread thread_;
};

}  // namespace qv
