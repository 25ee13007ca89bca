// The duplicate check and the append of imported lines.
#include "import/ImportTargets.h"

#include <set>

#include "engine/DateFile.h"
#include "engine/UserFileEdit.h"
#include "import/ContentLines.h"
#include "platform/FileSystem.h"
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
  const std::vector<bool> held = AlreadyHeld(exists ? FileText(bytes, layout) : std::string(), lines, words);
  std::vector<LineEdit> appends;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (held[k] || lines[k].find_first_of("\r\n") != std::string::npos) continue;
    LineEdit edit;
    edit.newText = lines[k];
    appends.push_back(std::move(edit));
  }
  if (appends.empty()) return true;
  // The one write path of the user's files: a new or empty file is made by its first line, and
  // the rest go in as appends in the file's own encoding and line ends.
  size_t first = 0;
  if (bytes.empty()) {
    if (AppendEntryLine(files, path, appends[0].newText) != EditOutcome::Written) return false;
    first = 1;
  }
  const std::vector<LineEdit> rest(appends.begin() + static_cast<std::ptrdiff_t>(first), appends.end());
  if (!rest.empty() && EditUserFile(files, path, rest, false) != EditOutcome::Written) {
    added = static_cast<int>(first);
    return false;  // the first line, when the file was new, stands
  }
  added = static_cast<int>(appends.size());
  return true;
}

}  // namespace qv
