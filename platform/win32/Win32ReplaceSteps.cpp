#include "platform/win32/Win32ReplaceSteps.h"

#include <windows.h>

#include "platform/ReplaceSteps.h"
#include "platform/win32/Win32FileIo.h"

namespace qv {
namespace {

// The old content's name while a replace moves it aside.
std::string BackupPathFor(const std::string& path) { return path + ".qvold"; }

// The steps of a safe replace over the Win32 file functions.
class Win32ReplaceSteps final : public ReplaceSteps {
 public:
  explicit Win32ReplaceSteps(const std::string& path)
      : path_(path), temp_(TemporaryPathFor(path)), backup_(BackupPathFor(path)) {}
  ~Win32ReplaceSteps() override {
    CloseIfOpen(temp_file_);
    CloseIfOpen(target_);
  }

  bool CreateTemp() override {
    temp_file_ = CreateFileA(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return temp_file_ != INVALID_HANDLE_VALUE;
  }
  size_t WriteTemp(const char* data, size_t size) override { return WriteSome(temp_file_, data, size); }
  bool FlushTemp() override { return FlushFileBuffers(temp_file_) != 0; }
  bool CloseTemp() override {
    bool ok = CloseHandle(temp_file_) != 0;
    temp_file_ = INVALID_HANDLE_VALUE;
    return ok;
  }
  bool RemoveTemp() override { return ::DeleteFileA(temp_.c_str()) != 0; }

  // ReplaceFileA keeps the target's attributes, security and streams, which a rename of the
  // temporary file would drop.
  Swap SwapIn() override {
    const DWORD before = GetFileAttributesA(path_.c_str());
    // Left by a run stopped just after a replace: the target is whole, the copy is stale.
    if (before != INVALID_FILE_ATTRIBUTES) ::DeleteFileA(backup_.c_str());
    Swap swap = ReplaceTarget();
    if (swap == Swap::Done) {
      if (before != INVALID_FILE_ATTRIBUTES) KeepAttributes(before);
      ::DeleteFileA(backup_.c_str());
    }
    return swap;
  }
  void Pause() override { Sleep(100); }

  bool OpenInPlace() override {
    target_ = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    return target_ != INVALID_HANDLE_VALUE && GetFileType(target_) == FILE_TYPE_DISK;
  }
  bool ReadInPlace(std::string& content) override { return SeekTo(target_, 0) && ReadRest(target_, content); }
  size_t WriteInPlace(size_t offset, const char* data, size_t size) override {
    return SeekTo(target_, offset) ? WriteSome(target_, data, size) : 0;
  }
  bool TruncateInPlace(size_t length) override { return SeekTo(target_, length) && SetEndOfFile(target_); }
  bool FlushInPlace() override { return FlushFileBuffers(target_) != 0; }
  bool CloseInPlace() override {
    bool ok = CloseHandle(target_) != 0;
    target_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  Swap ReplaceTarget() {
    // A target held open without sharing deletion cannot be replaced; asking first spares the
    // folder the empty rf*.tmp file that Wine's ReplaceFileA leaves behind at every refusal.
    HANDLE probe = CreateFileA(path_.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) return Swap::InUse;
    CloseIfOpen(probe);
    // With a backup name of ours, a replace done in two renames (as Wine does it) that is
    // stopped between them leaves the old content under a name the next read looks for.
    if (ReplaceFileA(path_.c_str(), temp_.c_str(), backup_.c_str(), 0, nullptr, nullptr)) return Swap::Done;
    switch (GetLastError()) {
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION:
      case ERROR_ACCESS_DENIED:
      case ERROR_UNABLE_TO_REMOVE_REPLACED:  // the target and the temporary file are as they were
        return Swap::InUse;
      case ERROR_FILE_NOT_FOUND:
      case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
      case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        // The target's name is free (it vanished, or the replace stopped after moving it
        // aside) and the temporary file still holds the new text: a plain move finishes.
        if (MoveFileExA(temp_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
          return Swap::Done;
        }
        RecoverCutReplace(path_);
        return Swap::Failed;
      default:
        return Swap::Failed;
    }
  }

  // Wine's ReplaceFileA, and the plain move, leave the temporary file's attributes on the
  // target: a hidden dates file would show again.
  void KeepAttributes(DWORD before) {
    const DWORD kept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD now = GetFileAttributesA(path_.c_str());
    if (now == INVALID_FILE_ATTRIBUTES || (now & kept) == (before & kept)) return;
    SetFileAttributesA(path_.c_str(), (before & kept) ? (before & kept) : FILE_ATTRIBUTE_NORMAL);
  }

  std::string path_;
  std::string temp_;
  std::string backup_;
  HANDLE temp_file_ = INVALID_HANDLE_VALUE;
  HANDLE target_ = INVALID_HANDLE_VALUE;
};

}  // namespace

void RecoverCutReplace(const std::string& path) {
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES || GetLastError() != ERROR_FILE_NOT_FOUND) return;
  const std::string backup = BackupPathFor(path);
  if (GetFileAttributesA(backup.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  MoveFileExA(backup.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
}

bool ReplaceWithWin32Steps(const std::string& path, const std::string& content) {
  Win32ReplaceSteps steps(path);
  return ReplaceContentSafely(steps, content);
}

}  // namespace qv
