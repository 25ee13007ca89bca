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

  // Replaces the file's whole content so that it holds the old content or the new one, never a
  // cut one, whatever fails (see ReplaceContentSafely): through a temporary file beside it that
  // takes the file's place with the file's attributes, or, while another program holds the file
  // open, by writing over it once the new text is safe beside it. A read-only file is left as it
  // is. False when the file does not hold the new content.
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
