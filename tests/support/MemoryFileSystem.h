// Test double of the file port: files held in memory, with failures to inject.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/FileSystem.h"

namespace qv::test {

class MemoryFileSystem final : public FileSystem {
 public:
  bool ReadFile(const std::string& path, std::string& out) override;
  bool ReplaceContent(const std::string& path, const std::string& content) override;
  bool WriteNewFile(const std::string& path, const std::string& content) override;
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override;
  bool FileExists(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  std::string TempFolder() override { return "C:\\TEMP\\"; }
  char Separator() const override { return '\\'; }

  std::map<std::string, std::string> files;  // path -> content
  std::set<std::string> folders;
  std::set<std::string> readOnly;    // paths whose ReplaceContent and WriteNewFile fail
  std::set<std::string> unreadable;  // paths whose ReadFile fails
  int writes = 0;                    // successful ReplaceContent and WriteNewFile calls
};

}  // namespace qv::test
