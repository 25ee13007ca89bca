// Port: the file operations the program needs. Paths are ANSI byte strings as the platform
// takes them; the Win32 adapter uses the A functions, the POSIX one std::filesystem.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Reads every byte of the file. False when it cannot be opened or read, or is larger than
  // kMaxReadBytes; out is untouched then.
  virtual bool ReadFile(const std::string& path, std::string& out) = 0;

  // Far more than any dates, language or skin file a person keeps, and far less than a 32-bit
  // program can hold twice: a larger file is treated as one that cannot be read, rather than
  // exhausting the memory.
  static constexpr std::uint64_t kMaxReadBytes = 256u << 20;

  // Replaces the file's whole content through a temporary file in the same folder and an
  // atomic rename, so that a failure leaves the old content as it was. False on any failure.
  virtual bool ReplaceContent(const std::string& path, const std::string& content) = 0;

  // Creates a new file (or truncates one) with the content; used for extracted archive members.
  virtual bool WriteNewFile(const std::string& path, const std::string& content) = 0;

  // Names (not paths) of the plain files in folder whose names match pattern ("*.qvs", "*.lng").
  virtual std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) = 0;

  virtual bool FileExists(const std::string& path) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;
  virtual bool CreateFolder(const std::string& path) = 0;
  virtual bool RemoveFolder(const std::string& path) = 0;  // an empty folder

  // The folder for temporary files, ending with the path separator.
  virtual std::string TempFolder() = 0;

  // The separator the platform's paths use ('\\' on Windows, '/' elsewhere).
  virtual char Separator() const = 0;
};

}  // namespace qv
