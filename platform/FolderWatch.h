// Port: notice that files in some folders changed on disk, and a stamp of a file (its time and
// size) to tell which did. The Win32 adapter uses change notifications on the folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class FolderWatch {
 public:
  virtual ~FolderWatch() = default;

  // Watches these folders (and only these) from now on. False when any of them cannot be
  // watched (a network drive without notifications, a folder that is gone): the caller then
  // checks the files' stamps on a timer instead.
  virtual bool Watch(const std::vector<std::string>& folders) = 0;

  // Whether something changed in a watched folder since the last call; never blocks. A watch
  // that broke (its folder was replaced) also answers true, so that the caller looks and
  // watches again. The adapter also tells its owner when a change comes (the Win32 one posts
  // a message to the window), so that the caller asks then and not on a short timer.
  virtual bool TakeChange() = 0;

  // The file's last-write time and size folded into one number; 0 when it is not there.
  virtual std::uint64_t Stamp(const std::string& path) = 0;
};

}  // namespace qv
