// A file of the dates or events list with the values each composition recomputes, and one
// composed today line.
#pragma once

#include <string>

#include "text/FileText.h"

namespace qv {

struct DateFileEntry {
  std::string path;   // the only part that is stored
  int endOffset = 0;  // length of the merged text after this file was appended
  int period = 0;     // the file's warning period in days
  std::string yesterdayHeader;
  std::string todayHeader;
  std::string tomorrowHeader;
  FileTextLayout layout;  // how the file's lines in the merged text map back to its bytes
};

struct TodayEntry {
  std::string path;      // the file the line came from
  int offset = 0;        // of the line's first byte in that file, leading blanks included
  std::string lineText;  // the line as read and converted, to check at write-back that it still stands there
  bool done = false;     // its mark in the pane is switched off (TakeDoneMarks)
};

}  // namespace qv
