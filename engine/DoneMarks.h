// Write-back of the done marks: today lines whose mark the user switched off are commented
// out in their files with a leading ";".
#pragma once

#include <vector>

#include "engine/DateFileEntry.h"

namespace qv {

class FileSystem;

// Puts ";" before every switched-off today line that still stands in its file as it was read,
// in the file's own encoding.
// Each file is read once and replaced atomically; the first file that cannot be read or
// written ends the operation, leaving that file and every later one untouched. False then.
bool CommitDoneMarks(const std::vector<TodayEntry>& entries, FileSystem& files);

}  // namespace qv
