// Where imported lines go: which of them a target file already holds, and their append to the
// file through the one safe write path of the program's writes into the user's files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineWords.h"
#include "import/ImportItems.h"

namespace qv {

class FileSystem;

// Two entry lines say the same: the same date fields and the same text once the blanks are
// normalised (a run is one blank, none at the ends). A commented-out line (a retired event)
// still counts as held, so that an import does not bring it back.
bool SameEntry(std::string_view a, std::string_view b, const EngineWords& words);

// For each line, whether the program text (a file as read, CR LF lines) or a line before it in
// the list holds it already.
std::vector<bool> AlreadyHeld(const std::string& text, const std::vector<std::string>& lines, const EngineWords& words);

// Reads the file anew, leaves out the lines it holds by now, and appends the others in the
// file's own encoding and line ends (a missing last line end is added first; a new or empty
// file gets UTF-8 with a byte-order mark and CR LF), through the one write path of the user's
// files. added receives how many lines
// were appended. False when the file could not be written (it is then as it was).
bool AppendEntryLines(const std::string& path, const std::vector<std::string>& lines, const EngineWords& words,
                      FileSystem& files, int& added);

}  // namespace qv
