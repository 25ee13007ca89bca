#include "platform/win32/Win32FileSystem.h"

#include <windows.h>

#include <algorithm>

#include "platform/ReplaceSteps.h"

namespace qv {
namespace {

// At most 1 MiB per call; bytes written, 0 on failure.
size_t WriteSome(HANDLE file, const char* data, size_t size) {
  DWORD written = 0;
  DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 20));
  return ::WriteFile(file, data, chunk, &written, nullptr) ? written : 0;
}

bool WriteAll(HANDLE file, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    size_t n = WriteSome(file, content.data() + done, content.size() - done);
    if (n == 0) return false;
    done += n;
  }
  return true;
}

bool SeekTo(HANDLE file, size_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0;
}

// Reads from the current position to the end; false past the read limit.
bool ReadRest(HANDLE file, std::string& out) {
  std::string data;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return false;
    if (got == 0) break;
    data.append(buffer, got);
    if (data.size() > FileSystem::kMaxReadBytes) return false;
  }
  out.swap(data);
  return true;
}

// The old content's name while a replace moves it aside.
std::string BackupPathFor(const std::string& path) { return path + ".qvold"; }

// A replace stopped between its two renames left no file under the path, and the whole old
// content under the backup name: it is put back before the file is read.
void RecoverCutReplace(const std::string& path) {
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES || GetLastError() != ERROR_FILE_NOT_FOUND) return;
  const std::string backup = BackupPathFor(path);
  if (GetFileAttributesA(backup.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  MoveFileExA(backup.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
}

void CloseIfOpen(HANDLE& file) {
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  file = INVALID_HANDLE_VALUE;
}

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
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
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

bool Win32FileSystem::ReadFile(const std::string& path, std::string& out) {
  RecoverCutReplace(path);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Only files on a disk: a device name in a setting ("CON", "\\.\COM1") would otherwise be
  // read until the device ends, which for the console is never.
  LARGE_INTEGER size{};
  std::string data;
  bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
            static_cast<std::uint64_t>(size.QuadPart) <= kMaxReadBytes && ReadRest(file, data);
  CloseHandle(file);
  if (ok) out.swap(data);
  return ok;
}

bool Win32FileSystem::ReplaceContent(const std::string& path, const std::string& content) {
  // A read-only file is one the user wants left alone; a folder or a device is no file.
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return false;
  }
  Win32ReplaceSteps steps(path);
  return ReplaceContentSafely(steps, content);
}

bool Win32FileSystem::WriteNewFile(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(file, content);
  return CloseHandle(file) && ok;
}

std::vector<std::string> Win32FileSystem::ListFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::string query = folder;
  if (!query.empty() && query.back() != '\\' && query.back() != '/') query += '\\';
  query += pattern;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(query.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(data.cFileName);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return names;
}

bool Win32FileSystem::FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::RemoveFile(const std::string& path) { return ::DeleteFileA(path.c_str()) != 0; }
bool Win32FileSystem::CreateFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }
bool Win32FileSystem::RemoveFolder(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0; }

std::string Win32FileSystem::TempFolder() {
  char buffer[MAX_PATH + 1];
  DWORD n = GetTempPathA(sizeof buffer, buffer);
  if (n == 0 || n > MAX_PATH) return ".\\";
  return std::string(buffer, n);
}

}  // namespace qv
