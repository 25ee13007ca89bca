/*
 * Moves whole contents through handles the caller has opened, in pieces, with failure reported as
 * false or 0.
 */
#include "platform/win32/Win32FileIo.h"

#include <algorithm>

#include "platform/FileSystem.h"

namespace qv {

size_t WriteSome(HANDLE file, const char* data, size_t size) {
  DWORD written = 0;
  // The cap also makes the size fit a DWORD; WriteAll needs at least three calls for 3 MiB.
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

bool ReadRest(HANDLE file, std::string& out, size_t expected) {
  std::string data;
  data.reserve(expected);
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return false;
    if (got == 0) break;
    data.append(buffer, got);
    if (data.size() > FileSystem::kMaxReadBytes) return false;
  }
  // Reached only at the end of the file, so a failed read leaves out unchanged.
  out.swap(data);
  return true;
}

void CloseIfOpen(HANDLE& file) {
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  // Marks the handle as closed, so a second call does nothing.
  file = INVALID_HANDLE_VALUE;
}

}  // namespace qv
