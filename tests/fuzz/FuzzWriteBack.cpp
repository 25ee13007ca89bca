// Fuzz harness: the done-mark write-back over files of any bytes — today lines taken from the
// files as the composer reads them, some switched off, the files edited between reading and
// writing. What is written is the edited file with ";" (in the file's encoding) put before
// switched-off lines that still stand, and nothing else changed; a file that cannot be read
// ends the write-back before it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DoneMarks.h"
#include "tests/fuzz/FuzzBytes.h"
#include "tests/support/MemoryFileSystem.h"
#include "text/FileText.h"

namespace {

const char* const kPaths[] = {"C:\\a.txt", "C:\\b.txt", "C:\\missing.txt"};

std::vector<std::size_t> LineStarts(const std::string& text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(i + 1);
  return starts;
}

// Edits as another program makes them while the reminder runs: bytes inserted, removed,
// replaced, or the file emptied.
void Edit(qv::fuzz::FuzzBytes& in, std::string& text) {
  for (int k = in.Byte() % 4; k > 0; --k) {
    const std::uint8_t op = in.Byte();
    const std::size_t at = text.empty() ? 0 : in.Below(static_cast<std::uint32_t>(text.size() + 1));
    if (op % 4 == 0)
      text.insert(at, in.Sized(8));
    else if (op % 4 == 1)
      text.erase(at, in.Byte() % 16);
    else if (op % 4 == 2 && at < text.size())
      text[at] = static_cast<char>(in.Byte());
    else if (op == 0xFF)
      text.clear();
  }
}

// after is before with mark inserted exactly at the offsets of allowed, at some of them, and
// at every one of required.
bool OnlyMarksAdded(const std::string& before, const std::string& after, std::string_view mark,
                    const std::set<std::size_t>& allowed, const std::set<std::size_t>& required) {
  std::size_t i = 0, j = 0;
  std::set<std::size_t> put;
  while (i < before.size() || j < after.size()) {
    // A line put in allowed does not begin with ';', so a mark met there is one put in.
    if (allowed.count(i) && !put.count(i) && after.compare(j, mark.size(), mark) == 0) {
      put.insert(i);
      j += mark.size();
      continue;
    }
    if (i >= before.size() || j >= after.size() || before[i] != after[j]) return false;
    ++i;
    ++j;
  }
  return std::includes(put.begin(), put.end(), required.begin(), required.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::FuzzBytes in(data, size);
  qv::test::MemoryFileSystem files;
  std::string original[2];
  for (int f = 0; f < 2; ++f) original[f] = files.files[kPaths[f]] = in.Sized(f == 0 ? 4000 : 600);

  // Today lines as the composer reads them: a line of the converted text and the offset of its
  // start in the file's bytes (now and then a stale or made-up one), each with its mark.
  qv::FileTextLayout layouts[2];
  const std::string texts[2] = {qv::FileText(original[0], layouts[0]), qv::FileText(original[1], layouts[1])};
  std::string marks;  // one for each entry, as the pane showed it
  std::vector<qv::TodayEntry> entries;
  for (int k = in.Byte() % 24; k > 0; --k) {
    const std::uint8_t pick = in.Byte();
    qv::TodayEntry entry;
    const int f = pick % 7 == 6 ? 2 : pick % 2;
    entry.path = kPaths[f];
    const std::string& text = texts[f < 2 ? f : 0];
    const std::vector<std::size_t> starts = LineStarts(text);
    const std::size_t at = starts[in.Below(static_cast<std::uint32_t>(starts.size()))];
    std::size_t end = text.find('\r', at);
    if (end == std::string::npos) end = text.size();
    entry.offset = qv::SourceOffset(layouts[f < 2 ? f : 0], static_cast<int>(at));
    entry.lineText = text.substr(at, end - at);
    if (pick % 11 == 10) {
      entry.offset = static_cast<int>(in.U16()) - 8;
      entry.lineText = in.Sized(12);
    }
    marks += (pick & 0x80) ? '-' : '+';
    entries.push_back(entry);
  }
  if (in.Byte() & 1) marks.resize(marks.size() / 2);  // lines gone from the pane, and their marks
  for (std::size_t k = 0; k < entries.size(); ++k) entries[k].done = k < marks.size() && marks[k] == '-';
  std::string edited[2];
  for (int f = 0; f < 2; ++f) {
    Edit(in, files.files[kPaths[f]]);
    edited[f] = files.files[kPaths[f]];
  }

  const bool committed = qv::CommitDoneMarks(entries, files);

  // Every file with a switched-off line is read and written on its own: one that cannot be
  // read (the missing third) or is empty stays as it is, costs no other file its marks, and makes
  // the result false. A file without a switched-off line is not touched.
  auto switchedOff = [](const qv::TodayEntry& e) { return e.done; };
  std::vector<int> order;
  for (const qv::TodayEntry& e : entries) {
    const int f = static_cast<int>(std::find(std::begin(kPaths), std::end(kPaths), e.path) - std::begin(kPaths));
    if (switchedOff(e) && std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
  }
  bool failed = false;
  for (int f : order) {
    if (f == 2) {
      if (files.files.count(kPaths[2])) __builtin_trap();  // nothing made up
      failed = true;
      continue;
    }
    const std::string& now = files.files[kPaths[f]];
    if (edited[f].empty()) {
      if (now != edited[f]) __builtin_trap();
      failed = true;
      continue;
    }
    // The edited file as the write-back reads it again.
    qv::FileTextLayout layout;
    const std::string text = qv::FileText(edited[f], layout);
    std::set<std::size_t> allowed, required;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const qv::TodayEntry& e = entries[k];
      if (e.path != kPaths[f] || !switchedOff(e) || e.offset < 0 || e.lineText.empty()) continue;
      const int found = qv::TextOffset(layout, e.offset);
      if (found < 0) continue;
      const std::size_t at = static_cast<std::size_t>(found);
      const std::size_t end = at + e.lineText.size();
      if (end > text.size() || text.compare(at, e.lineText.size(), e.lineText) != 0) continue;
      if ((at > 0 && text[at - 1] != '\n') || e.lineText[0] == ';') continue;  // commented out already
      allowed.insert(static_cast<std::size_t>(e.offset));
      // The whole line, up to its CR (or the end), still stands as read.
      if (end == text.size() || text[end] == '\r') required.insert(static_cast<std::size_t>(e.offset));
    }
    if (!OnlyMarksAdded(edited[f], now, qv::EncodedSemicolon(layout.encoding), allowed, required)) __builtin_trap();
  }
  if (committed == failed) __builtin_trap();
  for (int f = 0; f < 2; ++f)
    if (std::find(order.begin(), order.end(), f) == order.end() && files.files[kPaths[f]] != edited[f])
      __builtin_trap();
  return 0;
}
