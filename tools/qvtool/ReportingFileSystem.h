// The file port qvtool's readers use: the platform's own, reading as the program reads (regular
// files only, up to the port's limit), that names on stderr every file it cannot read and why.
// qvtool only reads the user's files: every write is refused.
#pragma once

#include <string>
#include <vector>

#include "tools/qvtool/NativeFileSystem.h"
#include "tools/qvtool/Output.h"

namespace qv::tool {

// Why the port would not read path ("cannot be opened", "is a folder", ...), or nullptr for a
// regular file within the port's limit.
const char* UnreadableReason(const std::string& path);

class ReportingFileSystem : public FileSystem {
 public:
  // A warning reads "<prefix>: warning: 'FILE' is a folder; <consequence>".
  ReportingFileSystem(Output& err, std::string prefix, std::string consequence)
      : err_(err), prefix_(std::move(prefix)), consequence_(std::move(consequence)) {}

  bool ReadFile(const std::string& path, std::string& out) override;
  // While quiet, reads are neither named nor counted: for a file that is not one of the dates
  // files (the language file), whose reader says itself what went wrong.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // Every file read while not quiet failed (and at least one was asked for).
  bool NothingRead() const { return read_ == 0 && unreadable_ > 0; }
  bool ReplaceContent(const std::string&, const std::string&) override { return false; }
  bool WriteNewFile(const std::string&, const std::string&) override { return false; }
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override {
    return inner_.ListFiles(folder, pattern);
  }
  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  bool RemoveFile(const std::string&) override { return false; }
  bool CreateFolder(const std::string&) override { return false; }
  bool RemoveFolder(const std::string&) override { return false; }
  std::string TempFolder() override { return inner_.TempFolder(); }
  char Separator() const override { return inner_.Separator(); }

 private:
  NativeFileSystem inner_;
  Output& err_;
  std::string prefix_;
  std::string consequence_;
  bool quiet_ = false;
  int read_ = 0;
  int unreadable_ = 0;
};

}  // namespace qv::tool
