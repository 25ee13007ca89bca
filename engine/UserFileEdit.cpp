// Each edit is checked against the text read now, not trusted blindly: the file may have been
// edited since the panes were composed, and bytes put at a stale offset would land inside
// another line.
#include "engine/UserFileEdit.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "text/Cp1251.h"
#include "text/FileText.h"

namespace qv {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The line read at composition time still begins at the offset and ends there too. The
// comparison is made on the file's text converted as at reading, so that it holds for a file in
// any encoding; the offset is the line's in the file's own bytes.
bool LineStillStands(const std::string& text, const FileTextLayout& layout, const LineEdit& edit) {
  if (edit.offset < 0 || edit.lineText.empty()) return false;
  const int found = TextOffset(layout, edit.offset);
  if (found < 0) return false;
  const size_t at = static_cast<size_t>(found);
  if (at > text.size() || text.size() - at < edit.lineText.size()) return false;
  if (text.compare(at, edit.lineText.size(), edit.lineText) != 0) return false;
  const size_t end = at + edit.lineText.size();
  if (end < text.size() && text[end] != '\r') return false;
  if (at > 0 && text[at - 1] != '\n') return false;
  return text[at] != ';';
}

size_t UnitSize(FileEncoding encoding) {
  return encoding == FileEncoding::Utf16Le || encoding == FileEncoding::Utf16Be ? 2 : 1;
}

// The code unit at byte i: the byte, or the UTF-16 unit in the file's byte order.
unsigned UnitAt(const std::string& bytes, size_t i, FileEncoding encoding) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  if (encoding == FileEncoding::Utf16Le) return b(i) | b(i + 1) << 8;
  if (encoding == FileEncoding::Utf16Be) return b(i) << 8 | b(i + 1);
  return b(i);
}

// The byte where the line starting at from ends (its line end begins), and after its line end.
void LineBounds(const std::string& bytes, size_t from, FileEncoding encoding, size_t& end, size_t& next) {
  const size_t unit = UnitSize(encoding);
  end = from;
  while (end + unit <= bytes.size() && UnitAt(bytes, end, encoding) != '\r' && UnitAt(bytes, end, encoding) != '\n') {
    end += unit;
  }
  next = end;
  if (next + unit <= bytes.size() && UnitAt(bytes, next, encoding) == '\r') next += unit;
  if (next + unit <= bytes.size() && UnitAt(bytes, next, encoding) == '\n') next += unit;
}

std::string Encoded(std::string_view text, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Cp1251:
      return std::string(text);
    case FileEncoding::Utf8:
      return Cp1251ToUtf8(text);
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be: {
      std::string out;
      for (char16_t c : Cp1251ToUtf16(text)) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        out += encoding == FileEncoding::Utf16Le ? low : high;
        out += encoding == FileEncoding::Utf16Le ? high : low;
      }
      return out;
    }
  }
  return std::string(text);
}

// The file's own line end as its bytes have it: the first one of the file; CR LF in a file of
// one line.
std::string LineEndOf(const std::string& bytes, FileEncoding encoding) {
  size_t end = 0, next = 0;
  LineBounds(bytes, 0, encoding, end, next);
  if (next == end) return Encoded("\r\n", encoding);
  return bytes.substr(end, next - end);
}

bool EndsWithLineEnd(const std::string& bytes, FileEncoding encoding) {
  const size_t unit = UnitSize(encoding);
  if (bytes.size() < unit) return false;
  const unsigned last = UnitAt(bytes, bytes.size() - unit, encoding);
  return last == '\r' || last == '\n';
}

}  // namespace

EditOutcome EditUserFile(FileSystem& files, const std::string& path, const std::vector<LineEdit>& edits,
                         bool skipMoved) {
  if (edits.empty()) return EditOutcome::Unchanged;
  std::string bytes;
  if (!files.ReadFile(path, bytes) || bytes.empty()) return EditOutcome::Unreadable;
  FileTextLayout layout;
  const std::string text = FileText(bytes, layout);

  std::vector<const LineEdit*> inPlace, appends;
  for (const LineEdit& edit : edits) {
    if (edit.kind == LineEditKind::Append) {
      appends.push_back(&edit);
    } else if (LineStillStands(text, layout, edit)) {
      inPlace.push_back(&edit);
    } else if (!skipMoved) {
      return EditOutcome::LineMoved;
    }
  }
  if (inPlace.empty() && appends.empty()) return EditOutcome::Unchanged;
  std::stable_sort(inPlace.begin(), inPlace.end(),
                   [](const LineEdit* a, const LineEdit* b) { return a->offset < b->offset; });

  // Every other byte stays as it was: the byte-order mark, the line ends, a missing last one.
  const FileEncoding encoding = layout.encoding;
  std::string changed;
  changed.reserve(bytes.size() + 64);
  size_t from = 0;
  size_t previous = std::string::npos;
  for (const LineEdit* edit : inPlace) {
    const size_t at = static_cast<size_t>(edit->offset);
    // A second edit of one line (a file in both lists has its line twice): the first one holds.
    if (at == previous || at < from) continue;
    previous = at;
    changed.append(bytes, from, at - from);
    size_t end = 0, next = 0;
    LineBounds(bytes, at, encoding, end, next);
    switch (edit->kind) {
      case LineEditKind::CommentOut:
        changed += EncodedSemicolon(encoding);
        from = at;
        break;
      case LineEditKind::Replace:
        changed += Encoded(edit->newText, encoding);
        from = end;
        break;
      case LineEditKind::Remove:
        from = next;
        break;
      case LineEditKind::Append:
        break;
    }
  }
  changed.append(bytes, from, std::string::npos);
  if (!appends.empty()) {
    const std::string lineEnd = LineEndOf(bytes, encoding);
    if (!EndsWithLineEnd(changed, encoding)) changed += lineEnd;
    for (const LineEdit* edit : appends) changed += Encoded(edit->newText, encoding) + lineEnd;
  }
  return files.ReplaceContent(path, changed) ? EditOutcome::Written : EditOutcome::NotWritten;
}

bool ReadLineAt(FileSystem& files, const std::string& path, int offset, std::string& line) {
  std::string bytes;
  if (offset < 0 || !files.ReadFile(path, bytes)) return false;
  FileTextLayout layout;
  const std::string text = FileText(std::move(bytes), layout);
  const int at = TextOffset(layout, offset);
  if (at < 0 || static_cast<size_t>(at) > text.size()) return false;
  if (at > 0 && text[static_cast<size_t>(at) - 1] != '\n') return false;
  const size_t end = text.find("\r\n", static_cast<size_t>(at));
  line = text.substr(static_cast<size_t>(at), end == std::string::npos ? std::string::npos : end - at);
  return true;
}

EditOutcome AppendEntryLine(FileSystem& files, const std::string& path, const std::string& line) {
  std::string bytes;
  const bool read = files.ReadFile(path, bytes);
  if (read && !bytes.empty()) {
    LineEdit edit;
    edit.newText = line;
    return EditUserFile(files, path, {edit}, false);
  }
  // A file that exists but cannot be read (held, a folder, no access) is never made anew.
  if (!read && files.FileExists(path)) return EditOutcome::Unreadable;
  const std::string content = std::string(kUtf8Bom) + Cp1251ToUtf8(line) + "\r\n";
  const bool written = read ? files.ReplaceContent(path, content) : files.WriteNewFile(path, content);
  return written ? EditOutcome::Written : EditOutcome::NotWritten;
}

}  // namespace qv
