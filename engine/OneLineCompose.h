// One line composed as a pane would show it: the line is the only line of an in-memory file,
// and the composition runs over that file alone (the entry dialog's preview, the import's rows).
#pragma once

#include <string>

#include "engine/Compose.h"
#include "platform/ReadOnlyFileSystem.h"

namespace qv {

// The file port of one line: every path reads as that line and a line end.
class OneLineFile final : public ReadOnlyFileSystem {
 public:
  explicit OneLineFile(std::string line) : content_(std::move(line) + "\r\n") {}
  bool ReadFile(const std::string&, std::string& out) override {
    out = content_;
    return true;
  }
  bool FileExists(const std::string&) override { return true; }

 private:
  std::string content_;
};

// The pane text of the line of context's file (a OneLineFile) with a warning period of period
// days; today lines are appended to context.todayEntries as the pane's would be.
std::string ComposeOneLine(const ComposeContext& context, int period);

}  // namespace qv
