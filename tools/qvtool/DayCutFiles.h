// The files of an export read and parsed once and, for each day, cut down to their directives
// and the lines that fall on that day: the composition of a day then reads a few lines instead
// of every line of every file.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/CalendarDate.h"
#include "engine/DateFileEntry.h"
#include "engine/DateRecord.h"
#include "engine/EngineWords.h"
#include "platform/ReadOnlyFileSystem.h"

namespace qv::tool {

class DayCutFiles final : public ReadOnlyFileSystem {
 public:
  // Reads every file of list once through source, which names those it cannot read.
  DayCutFiles(FileSystem& source, const std::vector<DateFileEntry>& list, const EngineWords& words, bool thousand);

  // Cuts every file down to the lines that fall on day (matched as the composition matches
  // them, with yesterday left out), after its directives.
  void CutFor(const CalendarDate& day);
  // The offset in the file at path of the line at cutOffset in the file's cut; -1 when none.
  int OriginalOffset(const std::string& path, int cutOffset) const;

  // The day's cut of a file of the list (UTF-8 with a byte-order mark, CR LF lines).
  bool ReadFile(const std::string& path, std::string& out) override;
  bool FileExists(const std::string& path) override { return files_.count(path) != 0; }

 private:
  // The lines of one rule (equal date fields) of a file, in file order.
  struct RuleLines {
    DateRecord record;
    std::vector<int> lines;
  };
  struct Line {
    int textOffset = 0;  // in the file's converted text
    int length = 0;
    int sourceOffset = 0;  // in the file's bytes
  };
  struct File {
    bool read = false;
    bool whole = false;  // a directive line would read as an entry: the cut is the whole file
    int period = 0;
    std::string text;        // Windows-1251, CR LF lines
    std::string directives;  // UTF-8 lines
    std::vector<Line> lines;
    std::vector<RuleLines> rules;
    std::string cut;                               // the whole file's bytes, when whole
    std::vector<std::pair<int, int>> cutToSource;  // (offset in the cut, offset in the file)
  };

  void Load(File& file, std::string bytes);

  const EngineWords& words_;
  bool thousand_;
  std::map<std::string, File> files_;
};

}  // namespace qv::tool
