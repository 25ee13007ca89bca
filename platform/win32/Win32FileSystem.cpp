// The file port over the Win32 ANSI file functions.
#include "platform/win32/Win32FileSystem.h"

#include <windows.h>

#include "platform/win32/Win32FileIo.h"
#include "platform/win32/Win32ReplaceSteps.h"

namespace qv {

bool Win32FileSystem::ReadFile(const std::string& path, std::string& out) {
  // Must come before the open: after a replace that was cut short, the old content may exist only
  // under its backup name, and the file would seem missing.
  RecoverCutReplace(path);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Files on a disk only: CON, a pipe or a serial port opens as well, and reading one waits.
  LARGE_INTEGER size{};
  std::string data;
  // The order matters: the size is held against the limit before ReadRest reserves that much, and
  // ReadRest checks again in case the file grows.
  bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
            static_cast<std::uint64_t>(size.QuadPart) <= kMaxReadBytes &&
            ReadRest(file, data, static_cast<size_t>(size.QuadPart));
  CloseHandle(file);
  if (ok) out.swap(data);
  return ok;
}

bool Win32FileSystem::ReplaceContent(const std::string& path, const std::string& content) {
  // A read-only file is one the user wants left alone; a folder or a device is no file.
  DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing file would look
  // read-only and could not be created.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return false;
  }
  return ReplaceWithWin32Steps(path, content);
}

bool Win32FileSystem::WriteNewFile(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(file, content);
  // The handle is closed even when the write failed.
  return CloseHandle(file) && ok;
}

std::vector<std::string> Win32FileSystem::ListFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::string query = folder;
  // C:\data with *.txt becomes C:\data\*.txt; an empty folder leaves the pattern alone, which
  // searches the current folder.
  if (!query.empty() && query.back() != '\\' && query.back() != '/') query += '\\';
  query += pattern;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(query.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already filled in the first match, so it is handled before the next is
  // asked for. The folder test also drops the entries . and ..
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
  // A result above MAX_PATH is the size needed, not a length written. The fallback is the current
  // folder, ending in a backslash as the system's answer does.
  if (n == 0 || n > MAX_PATH) return ".\\";
  return std::string(buffer, n);
}

}  // namespace qv
