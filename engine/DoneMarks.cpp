// The done marks taken from the panes, carried over a recomposition, and written back through
// the one edit of a user's file.
#include "engine/DoneMarks.h"

#include <algorithm>
#include <string>

#include "engine/MessagePane.h"
#include "engine/UserFileEdit.h"
#include "platform/FileSystem.h"

namespace qv {

void TakeDoneMarks(const MessagePane& pane, std::vector<TodayEntry>& entries) {
  const std::string& text = pane.text;
  size_t start = 0;
  for (const PaneLine& line : pane.lines) {
    if (start >= text.size()) break;
    const size_t index = static_cast<size_t>(line.todayEntry);
    if (line.todayEntry >= 0 && index < entries.size()) entries[index].done = text[start] == '-';
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    start = end + 2;
  }
}

void CarryDoneMarks(std::vector<TodayEntry> done, MessagePane& pane, std::vector<TodayEntry>& entries) {
  if (done.empty()) return;
  std::string& text = pane.text;
  size_t start = 0;
  for (const PaneLine& line : pane.lines) {
    if (start >= text.size()) break;
    const size_t index = static_cast<size_t>(line.todayEntry);
    if (line.todayEntry >= 0 && index < entries.size() && text[start] == '+') {
      TodayEntry& entry = entries[index];
      const auto same = std::find_if(done.begin(), done.end(), [&](const TodayEntry& d) {
        return d.path == entry.path && d.lineText == entry.lineText;
      });
      if (same != done.end()) {
        text[start] = '-';
        entry.done = true;
        done.erase(same);
      }
    }
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    start = end + 2;
  }
}

bool CommitDoneMarks(const std::vector<TodayEntry>& entries, FileSystem& files) {
  // Every entry of one file is handled with one read and one write, even when the entries of
  // that file are not next to each other (a file in both lists): a second pass over a file
  // already rewritten would meet offsets shifted by the first.
  std::vector<std::string> paths;
  for (const TodayEntry& entry : entries) {
    if (entry.done && std::find(paths.begin(), paths.end(), entry.path) == paths.end()) {
      paths.push_back(entry.path);
    }
  }
  bool all = true;
  for (const std::string& path : paths) {
    std::vector<LineEdit> edits;
    for (const TodayEntry& entry : entries) {
      if (entry.path == path && entry.done) {
        edits.push_back(LineEdit{LineEditKind::CommentOut, entry.offset, entry.lineText, {}});
      }
    }
    // A file that cannot be read or written keeps its lines as they are; the later files still
    // get their marks. A line edited meanwhile keeps the user's edit.
    const EditOutcome outcome = EditUserFile(files, path, edits, true);
    if (outcome == EditOutcome::Unreadable || outcome == EditOutcome::NotWritten) all = false;
  }
  return all;
}

}  // namespace qv
