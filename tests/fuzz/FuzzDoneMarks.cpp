// Fuzz harness: the done-mark write-back on a file of any bytes in any encoding. Lines of the
// file as read are switched off (the first byte picks which), and the file written back must
// be the input with one ";" of the file's encoding at the start of each of those lines and
// nothing else changed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DoneMarks.h"
#include "tests/support/MemoryFileSystem.h"
#include "text/FileText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned pick = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  qv::test::MemoryFileSystem files;
  files.files["C:\\d.txt"] = bytes;

  qv::FileTextLayout layout;
  const std::string text = qv::FileText(bytes, layout);
  // The text holds line ends only as CR LF pairs and no zero.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') __builtin_trap();
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) __builtin_trap();
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) __builtin_trap();
  }

  std::vector<qv::TodayEntry> entries;
  std::vector<int> marked;  // the source offsets that must get a ";"
  std::size_t start = 0;
  for (unsigned line = 0; start < text.size(); ++line) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const int source = qv::SourceOffset(layout, static_cast<int>(start));
    if (source < 0 || qv::TextOffset(layout, source) != static_cast<int>(start)) __builtin_trap();
    if ((pick >> (line % 8)) & 1) {
      qv::TodayEntry entry;
      entry.path = "C:\\d.txt";
      entry.offset = source;
      entry.lineText = text.substr(start, end - start);
      entry.done = true;
      // An empty line or one that is a comment already is left alone.
      if (!entry.lineText.empty() && entry.lineText[0] != ';') marked.push_back(source);
      entries.push_back(std::move(entry));
    }
    start = end + 2;
  }
  if (!qv::CommitDoneMarks(entries, files)) __builtin_trap();

  // Take the inserted marks out again: what remains must be the input, byte for byte.
  const std::string& written = files.files["C:\\d.txt"];
  const std::string_view semicolon = qv::EncodedSemicolon(layout.encoding);
  if (written.size() != bytes.size() + marked.size() * semicolon.size()) __builtin_trap();
  std::string restored;
  std::size_t from = 0, shift = 0;
  for (int at : marked) {
    const std::size_t p = static_cast<std::size_t>(at) + shift;
    if (written.compare(p, semicolon.size(), semicolon) != 0) __builtin_trap();
    restored.append(written, from, p - from);
    from = p + semicolon.size();
    shift += semicolon.size();
  }
  restored.append(written, from, std::string::npos);
  if (restored != bytes) __builtin_trap();
  return 0;
}
