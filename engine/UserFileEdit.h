// The one way the program writes into a user's dates or events file: the done marks, an added,
// changed or removed entry. The file is read again, the lines an edit touches must still stand
// as they were read, the new lines go in the file's own encoding and line end, every other byte
// stays, and the content is replaced safely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class FileSystem;

enum class LineEditKind {
  CommentOut,  // a ";" before the line
  Replace,     // the line's text, its line end kept
  Remove,      // the line with its line end
  Append,      // a new last line
};

struct LineEdit {
  LineEditKind kind = LineEditKind::Append;
  int offset = 0;        // of the line's first byte in the file's bytes (not for Append)
  std::string lineText;  // the line as read and converted, to check it still stands (not for Append)
  std::string newText;   // the new line in program text, without its line end (Replace, Append)
};

enum class EditOutcome {
  Written,     // the file holds the edits
  Unchanged,   // nothing was left to do (every line skipped, or no edits)
  Unreadable,  // the file cannot be read or is empty (for an Append: see AppendEntryLine)
  LineMoved,   // a line an edit touches no longer stands as it was read: nothing written
  NotWritten,  // the file could not be written (read-only, held, a full disk): as it was
};

// Applies the edits to the file in one read and one write. skipMoved: an edit whose line no
// longer stands is dropped and the others are made (the done marks); otherwise the whole edit
// is refused with LineMoved. Appends need no line to stand.
EditOutcome EditUserFile(FileSystem& files, const std::string& path, const std::vector<LineEdit>& edits,
                         bool skipMoved);

// A short fingerprint of a line of program text (FNV-1a), kept beside each pane line so that a
// change or removal finds out whether the line in the file is still the one composed.
constexpr unsigned LineHash(std::string_view line) {
  unsigned h = 2166136261u;
  for (char c : line) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// The line of program text that starts at offset in the file's bytes; false when the file
// cannot be read or no line starts there.
bool ReadLineAt(FileSystem& files, const std::string& path, int offset, std::string& line);

// Appends one entry line to the file, making the file when it does not exist (UTF-8 with a
// byte-order mark and CR LF, which every editor of the platform reads) or is empty.
EditOutcome AppendEntryLine(FileSystem& files, const std::string& path, const std::string& line);

}  // namespace qv
