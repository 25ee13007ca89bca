// Write-back of the done marks: today lines whose mark the user switched off are commented
// out in their files with a leading ";".
#pragma once

#include <vector>

#include "engine/DateFileEntry.h"

namespace qv {

class FileSystem;
struct MessagePane;

// The marks of the pane's today lines, as the pane text holds them, into their entries: done
// where the user switched the mark off.
void TakeDoneMarks(const MessagePane& pane, std::vector<TodayEntry>& entries);

// The marks switched off before a recomposition, onto the today lines of the new pane: a line
// of the same file with the same text gets its mark switched off again, in the pane text and
// in its entry. Each done entry marks one line, so of two equal lines one done stays one done.
void CarryDoneMarks(std::vector<TodayEntry> done, MessagePane& pane, std::vector<TodayEntry>& entries);

// Puts ";" before every done today line that still stands in its file as it was read,
// in the file's own encoding. Each file is read once and its content replaced safely (the file
// port's ReplaceContent); a file that cannot be read or written is left untouched and costs no
// other file its marks. False when any file was left so.
bool CommitDoneMarks(const std::vector<TodayEntry>& entries, FileSystem& files);

}  // namespace qv
