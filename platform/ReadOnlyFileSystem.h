// A file port that only reads: the base of the in-memory files the composition is run over
// (a preview of one line, a day's cut of the files). Every write fails and nothing is listed.
#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace qv {

class ReadOnlyFileSystem : public FileSystem {
 public:
  bool ReplaceContent(const std::string&, const std::string&) override { return false; }
  bool WriteNewFile(const std::string&, const std::string&) override { return false; }
  std::vector<std::string> ListFiles(const std::string&, const std::string&) override { return {}; }
  bool RemoveFile(const std::string&) override { return false; }
  bool CreateFolder(const std::string&) override { return false; }
  bool RemoveFolder(const std::string&) override { return false; }
  std::string TempFolder() override { return {}; }
  char Separator() const override { return '\\'; }
};

}  // namespace qv
