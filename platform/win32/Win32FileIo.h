// Small whole-file helpers over Win32 file handles, shared by the file port and its replace.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace qv {

// At most 1 MiB per call; bytes written, 0 on failure.
size_t WriteSome(HANDLE file, const char* data, size_t size);
bool WriteAll(HANDLE file, const std::string& content);
bool SeekTo(HANDLE file, size_t offset);
// Reads from the current position to the end; false past the file port's read limit.
// expected: the size the file has, to reserve room for it at once.
bool ReadRest(HANDLE file, std::string& out, size_t expected = 0);
void CloseIfOpen(HANDLE& file);

}  // namespace qv
