// The file port over the Win32 ANSI file functions.
#pragma once

#include "platform/FileSystem.h"

namespace qv {

// Adds no fields of its own: each call works from the path it is given and closes the handles it
// opened.
class Win32FileSystem final : public FileSystem {
 public:
  // Changes out only on success.
  bool ReadFile(const std::string& path, std::string& out) override;
  bool ReplaceContent(const std::string& path, const std::string& content) override;
  bool WriteNewFile(const std::string& path, const std::string& content) override;
  // Gives names without the folder; no match and a failed search both give an empty list.
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override;
  bool FileExists(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  std::string TempFolder() override;
  char Separator() const override { return '\\'; }
};

}  // namespace qv
