// Each file's marks are checked against the text read now, not trusted blindly: the file may
// have been edited since the panes were composed, and a ";" put at a stale offset would land
// inside another line.
#include "engine/DoneMarks.h"

#include <algorithm>
#include <string>

#include "engine/MessagePane.h"
#include "platform/FileSystem.h"
#include "text/FileText.h"

namespace qv {
namespace {

// The line read at composition time still begins at the entry's offset and ends there too. The
// comparison is made on the file's text converted as at reading, so that it holds for a file
// in any encoding; the offset is the line's in the file's own bytes.
bool LineStillStands(const std::string& text, const FileTextLayout& layout, const TodayEntry& entry) {
  if (entry.offset < 0 || entry.lineText.empty()) return false;
  const int found = TextOffset(layout, entry.offset);
  if (found < 0) return false;
  const size_t at = static_cast<size_t>(found);
  if (at > text.size() || text.size() - at < entry.lineText.size()) return false;
  if (text.compare(at, entry.lineText.size(), entry.lineText) != 0) return false;
  const size_t end = at + entry.lineText.size();
  if (end < text.size() && text[end] != '\r') return false;
  if (at > 0 && text[at - 1] != '\n') return false;
  return text[at] != ';';
}

}  // namespace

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
    // A file that cannot be read or written keeps its lines as they are; the later files still
    // get their marks.
    std::string bytes;
    if (!files.ReadFile(path, bytes) || bytes.empty()) {
      all = false;
      continue;
    }
    FileTextLayout layout;
    const std::string text = FileText(bytes, layout);
    std::vector<size_t> marks;
    for (const TodayEntry& entry : entries) {
      if (entry.path == path && entry.done && LineStillStands(text, layout, entry)) {
        marks.push_back(static_cast<size_t>(entry.offset));
      }
    }
    if (marks.empty()) continue;  // nothing to change: the file is left as it is
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    // Every other byte stays as it was: the byte-order mark, the line ends, a missing last one.
    const std::string_view semicolon = EncodedSemicolon(layout.encoding);
    std::string changed;
    changed.reserve(bytes.size() + marks.size() * semicolon.size());
    size_t from = 0;
    for (size_t at : marks) {
      changed.append(bytes, from, at - from);
      changed += semicolon;
      from = at;
    }
    changed.append(bytes, from, std::string::npos);
    if (!files.ReplaceContent(path, changed)) all = false;
  }
  return all;
}

}  // namespace qv
