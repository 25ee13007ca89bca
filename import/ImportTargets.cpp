// The duplicate check and the append of imported lines.
#include "import/ImportTargets.h"

#include <set>

#include "engine/DateFile.h"
#include "import/ContentLines.h"
#include "platform/FileSystem.h"
#include "text/Cp1251.h"
#include "text/FileText.h"

namespace qv {
namespace {

struct Key {
  bool valid = false;
  DateRecord record;
};

Key KeyOf(std::string_view line, const EngineWords& words) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  while (at < line.size() && line[at] == ';') ++at;  // a retired line, commented out
  Key key;
  key.valid = ParseEntry(line.substr(at), words, key.record);
  if (key.valid) key.record.text = CollapseBlanks(key.record.text);
  return key;
}

bool SameKey(const Key& a, const Key& b) {
  const DateRecord &x = a.record, &y = b.record;
  return a.valid && b.valid && x.day == y.day && x.weekday == y.weekday && x.week == y.week && x.month == y.month &&
         x.year == y.year && x.easter == y.easter && x.easterOffset == y.easterOffset && x.text == y.text;
}

// The key's fields and text as one comparable text.
std::string KeyText(const Key& k) {
  const DateRecord& r = k.record;
  std::string text = std::to_string(r.day) + '.' + std::to_string(r.weekday) + '.' + std::to_string(r.week) + '.' +
                     std::to_string(r.month) + '.' + std::to_string(r.year) + '.' +
                     std::to_string(static_cast<int>(r.easter)) + '.' + std::to_string(r.easterOffset) + ' ';
  return text + r.text;
}

std::vector<Key> KeysOfText(const std::string& text, const EngineWords& words) {
  std::vector<Key> keys;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    Key k = KeyOf(std::string_view(text).substr(from, end - from), words);
    if (k.valid) keys.push_back(std::move(k));
    from = end + 2;
  }
  return keys;
}

// The file's own line end: the first one it has; CR LF for a file without any.
std::string LineEnd(std::string_view program) {
  size_t i = program.find_first_of("\r\n");
  std::string end = "\r\n";
  if (i != std::string_view::npos) {
    if (program[i] == '\n')
      end = "\n";
    else if (i + 1 >= program.size() || program[i + 1] != '\n')
      end = "\r";
  }
  return end;
}

std::string Encode(const std::string& text, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Utf8:
      return Cp1251ToUtf8(text);
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be: {
      std::string out;
      for (char16_t c : Cp1251ToUtf16(text)) {
        const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
        out += encoding == FileEncoding::Utf16Le ? low : high;
        out += encoding == FileEncoding::Utf16Le ? high : low;
      }
      return out;
    }
    default:
      return text;
  }
}

// The file's bytes as its own encoding's characters, for finding its line ends: UTF-16 is
// narrowed, other encodings are their bytes.
std::string Narrow(const std::string& bytes, FileEncoding encoding) {
  if (encoding != FileEncoding::Utf16Le && encoding != FileEncoding::Utf16Be) return bytes;
  std::string out;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const char c = encoding == FileEncoding::Utf16Le ? bytes[i] : bytes[i + 1];
    const char other = encoding == FileEncoding::Utf16Le ? bytes[i + 1] : bytes[i];
    out += other == 0 ? c : 'x';
  }
  return out;
}

}  // namespace

bool SameEntry(std::string_view a, std::string_view b, const EngineWords& words) {
  return SameKey(KeyOf(a, words), KeyOf(b, words));
}

std::vector<bool> AlreadyHeld(const std::string& text, const std::vector<std::string>& lines,
                              const EngineWords& words) {
  // One text per key, so that a file of thousands of lines is checked in one pass.
  std::set<std::string> held;
  for (const Key& k : KeysOfText(text, words)) held.insert(KeyText(k));
  std::vector<bool> out;
  for (const std::string& line : lines) {
    const Key k = KeyOf(line, words);
    if (!k.valid) {
      out.push_back(false);
      continue;
    }
    out.push_back(!held.insert(KeyText(k)).second);
  }
  return out;
}

bool AppendEntryLines(const std::string& path, const std::vector<std::string>& lines, const EngineWords& words,
                      FileSystem& files, int& added) {
  added = 0;
  std::string bytes;
  const bool exists = files.ReadFile(path, bytes);
  if (!exists && files.FileExists(path)) return false;  // there but unreadable: left alone
  FileTextLayout layout;
  const std::string text = exists ? FileText(bytes, layout) : std::string();
  const std::vector<bool> held = AlreadyHeld(text, lines, words);
  const std::string narrow = Narrow(bytes, layout.encoding);
  const std::string end = LineEnd(narrow);
  std::string more;
  if (!narrow.empty() && narrow.back() != '\n' && narrow.back() != '\r') more += end;
  int count = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (held[k] || lines[k].find_first_of("\r\n") != std::string::npos) continue;
    more += lines[k];
    more += end;
    ++count;
  }
  if (count == 0) return true;
  std::string content = bytes;
  content += Encode(more, layout.encoding);
  if (!files.ReplaceContent(path, content)) return false;
  added = count;
  return true;
}

}  // namespace qv
