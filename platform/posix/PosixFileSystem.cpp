/*
 * Reads, replaces, lists and removes files through POSIX calls, reporting failure by a false or
 * empty result. A read opens the path first and then accepts only a regular file within the size
 * limit. A replace checks the target, then hands a PosixReplaceSteps object to
 * ReplaceContentSafely. That object offers two routes, a temporary file renamed over the target
 * and a rewrite of the target in place, and holds one descriptor for each.
 */
#include "platform/posix/PosixFileSystem.h"

#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/ReplaceSteps.h"

namespace qv {
namespace {

// write may take fewer bytes than asked, so each turn goes on where the last one stopped: of 10
// bytes with 4 taken, the next call gets the 6 from offset 4. A result of 0 ends the loop as a
// failure, since it would otherwise spin. Empty content succeeds without a write.
bool WriteAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The steps of a safe replace over POSIX calls. The temporary file takes the target's
// permissions and, where allowed, its owner, which a rename would otherwise replace.
class PosixReplaceSteps final : public ReplaceSteps {
 public:
  explicit PosixReplaceSteps(const std::string& path) : path_(path), temp_(TemporaryPathFor(path)) {}
  // Closes what a sequence stopped halfway left open; the close steps set their field to -1, so
  // nothing is closed twice.
  ~PosixReplaceSteps() override {
    if (temp_fd_ >= 0) ::close(temp_fd_);
    if (target_fd_ >= 0) ::close(target_fd_);
  }

  bool CreateTemp() override {
    temp_fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (temp_fd_ < 0) return false;
    struct stat st {};
    // With no target yet, stat fails and the new file keeps the mode given to open, less the
    // umask. Otherwise the mask drops the file type bits: 0100600 becomes 0600.
    if (::stat(path_.c_str(), &st) == 0) {
      ::fchmod(temp_fd_, st.st_mode & 07777);
      // Only a privileged user may keep another user's ownership; otherwise the writer owns it.
      [[maybe_unused]] int owned = ::fchown(temp_fd_, st.st_uid, st.st_gid);
    }
    return true;
  }
  size_t WriteTemp(const char* data, size_t size) override { return Written(::write(temp_fd_, data, size)); }
  bool FlushTemp() override { return ::fsync(temp_fd_) == 0; }
  bool CloseTemp() override {
    int fd = temp_fd_;
    // Cleared before the close, because the descriptor must not be closed again even when close
    // reports an error.
    temp_fd_ = -1;
    return ::close(fd) == 0;
  }
  bool RemoveTemp() override { return ::unlink(temp_.c_str()) == 0; }

  // The rename puts the new content under the name in one step, so a reader finds either the old
  // file or the new one. Only a busy target is reported as InUse.
  Swap SwapIn() override {
    if (::rename(temp_.c_str(), path_.c_str()) == 0) return Swap::Done;
    return errno == EBUSY || errno == ETXTBSY ? Swap::InUse : Swap::Failed;
  }
  void Pause() override { ::usleep(100000); }

  bool OpenInPlace() override {
    // Neither O_CREAT nor O_TRUNC: the old content must still be there for ReadInPlace, and a
    // missing target is a failure.
    target_fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    struct stat st {};
    return target_fd_ >= 0 && ::fstat(target_fd_, &st) == 0 && S_ISREG(st.st_mode);
  }
  bool ReadInPlace(std::string& content) override {
    std::string data;
    char buffer[65536];
    for (;;) {
      // The offset is the amount read so far, so reading starts at the beginning whatever the
      // descriptor's position.
      ssize_t n = ::pread(target_fd_, buffer, sizeof buffer, static_cast<off_t>(data.size()));
      if (n < 0 || data.size() + static_cast<size_t>(n) > kMaxReadBytes) return false;
      if (n == 0) break;
      data.append(buffer, static_cast<size_t>(n));
    }
    // Handed over only after the end was reached; a failed read leaves content as it was.
    content.swap(data);
    return true;
  }
  size_t WriteInPlace(size_t offset, const char* data, size_t size) override {
    return Written(::pwrite(target_fd_, data, size, static_cast<off_t>(offset)));
  }
  bool TruncateInPlace(size_t length) override { return ::ftruncate(target_fd_, static_cast<off_t>(length)) == 0; }
  bool FlushInPlace() override { return ::fsync(target_fd_) == 0; }
  bool CloseInPlace() override {
    int fd = target_fd_;
    target_fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  // Turns the -1 of a failed call into 0, which a plain cast would make a huge count.
  static size_t Written(ssize_t n) { return n > 0 ? static_cast<size_t>(n) : 0; }
  static constexpr std::uint64_t kMaxReadBytes = FileSystem::kMaxReadBytes;

  std::string path_;
  std::string temp_;
  int temp_fd_ = -1;
  int target_fd_ = -1;
};

}  // namespace

bool PosixFileSystem::ReadFile(const std::string& path, std::string& out) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer; the file type is checked
  // only once it is open.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  // The size is checked before it is used to reserve memory.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes) {
    ::close(fd);
    return false;
  }
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));  // one buffer of the file's size, not a growing one
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
    if (data.size() > kMaxReadBytes) {  // grew while it was read
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  out.swap(data);
  return true;
}

bool PosixFileSystem::ReplaceContent(const std::string& path, const std::string& content) {
  struct stat st {};
  // A rename needs write permission on the folder, not on the file, so without the access check a
  // read-only file would be replaced. A path that stat cannot find passes, and the file is then
  // created.
  if (::stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) != 0)) {
    return false;  // a read-only file stays as it is; a folder or a device is no file
  }
  PosixReplaceSteps steps(path);
  return ReplaceContentSafely(steps, content);
}

bool PosixFileSystem::WriteNewFile(const std::string& path, const std::string& content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content);
  // close comes first in the condition so that it also runs after a failed write.
  return ::close(fd) == 0 && ok;
}

// Gives bare names in the order the system lists them, without entering subfolders; a folder that
// cannot be opened gives an empty list.
std::vector<std::string> PosixFileSystem::ListFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    // Case is ignored: *.TXT also finds notes.txt.
    if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.push_back(name);
  }
  return names;
}

bool PosixFileSystem::FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileSystem::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }
// Makes one level only; a missing parent or an existing folder gives false.
bool PosixFileSystem::CreateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }
bool PosixFileSystem::RemoveFolder(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

std::string PosixFileSystem::TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  // An unset and an empty TMPDIR both give /tmp, so back() below has a character to look at. The
  // result ends in a slash: /var/tmp becomes /var/tmp/.
  std::string folder = dir && *dir ? dir : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace qv
