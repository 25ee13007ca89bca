// The folder-watch port on Win32: one change notification per folder, asked without waiting
// from the window's timer, so that no thread is needed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/FolderWatch.h"

namespace qv {

// Owns its notification handles and closes them when watching other folders or on going.
class Win32FolderWatch final : public FolderWatch {
 public:
  Win32FolderWatch() = default;
  ~Win32FolderWatch() override;
  Win32FolderWatch(const Win32FolderWatch&) = delete;
  Win32FolderWatch& operator=(const Win32FolderWatch&) = delete;

  bool Watch(const std::vector<std::string>& folders) override;
  bool TakeChange() override;
  std::uint64_t Stamp(const std::string& path) override;

 private:
  void CloseAll();
  std::vector<HANDLE> handles_;
};

}  // namespace qv
