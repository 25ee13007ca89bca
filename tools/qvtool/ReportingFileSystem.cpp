// qvtool's reading file port.
#include "tools/qvtool/ReportingFileSystem.h"

#include <sys/stat.h>

#include <cstdint>

namespace qv::tool {

// Asks the system about the path and tests in a fixed order: existence, folder, other special
// kinds, size. ReadFile calls it only after a failed read, to word the warning.
const char* UnreadableReason(const std::string& path) {
#ifdef _WIN32
  struct _stat64 st;
  if (::_stat64(path.c_str(), &st) != 0) return "cannot be opened";
#else
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return "cannot be opened";
#endif
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  // A file of exactly kMaxReadBytes still passes.
  if (static_cast<std::uint64_t>(st.st_size) > FileSystem::kMaxReadBytes) return "is larger than 256 MiB";
  return nullptr;
}

bool ReportingFileSystem::ReadFile(const std::string& path, std::string& out) {
  const bool read = inner_.ReadFile(path, out);
  if (quiet_) return read;
  if (read) {
    ++read_;
    return true;
  }
  ++unreadable_;
  // The file is examined after the failure, so a regular file of allowed size yields nullptr here
  // and the warning says "cannot be read".
  const char* reason = UnreadableReason(path);
  err_.Printf("%s: warning: '%s' %s; %s\n", prefix_.c_str(), FromNative(path).c_str(),
              reason ? reason : "cannot be read", consequence_.c_str());
  return false;
}

}  // namespace qv::tool
