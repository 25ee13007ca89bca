// Shared pieces of the engine tests: the built-in words and a composition over memory files.
#pragma once

#include <string>
#include <vector>

#include "engine/Compose.h"
#include "engine/DateFile.h"
#include "engine/EngineWords.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/TestText.h"

namespace qv::test {

inline const EngineWords& BuiltinWords() {
  static const EngineWords words = BuildEngineWords(BuiltinStringSource());
  return words;
}

inline DateFileEntry Entry(const std::string& path) {
  DateFileEntry entry;
  entry.path = path;
  return entry;
}

inline CalendarDate D(int year, int month, int day) { return CalendarDate::FromYmd(year, month, day); }

// Saturday 10 November 2001, the day of the worked examples.
inline CalendarDate ExampleDay() { return D(2001, 11, 10); }

// The position in the pane text of the mark of today entry k (the start of the line that stands
// beside it), or -1 when no line does.
inline int MarkPosition(const MessagePane& pane, int k) {
  size_t start = 0;
  for (const PaneLine& line : pane.lines) {
    if (start >= pane.text.size()) break;
    if (line.todayEntry == k) return static_cast<int>(start);
    const size_t end = pane.text.find("\r\n", start);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return -1;
}

// The file and the day offset beside each line of the pane.
inline std::vector<int> LineFiles(const MessagePane& pane) {
  std::vector<int> files;
  for (const PaneLine& line : pane.lines) files.push_back(line.file);
  return files;
}
inline std::vector<int> LineDays(const MessagePane& pane) {
  std::vector<int> days;
  for (const PaneLine& line : pane.lines) days.push_back(line.dayOffset);
  return days;
}

// One composition of a list of memory files; file contents are given in UTF-8.
struct Composer {
  MemoryFileSystem files;
  EngineWords words = BuiltinWords();
  std::vector<TodayEntry> todayEntries;
  std::vector<DateFileEntry> list;
  MessagePane pane;
  std::string title;
  CalendarDate today = ExampleDay();
  bool shortFormat = false, showDay = false, noYesterday = false, thousand = false, languageInUse = false;
  int dateOrder = 0;
  std::optional<std::string> titleWord;

  void AddFile(const std::string& path, const std::string& utf8Content) {
    files.files[path] = U(utf8Content);
    list.push_back(Entry(path));
  }
  int Run(int period = 20) {
    ComposeContext context(words, files, today, todayEntries);
    context.shortFormat = shortFormat;
    context.showDay = showDay;
    context.dateOrder = dateOrder;
    context.noYesterday = noYesterday;
    context.thousand = thousand;
    context.languageInUse = languageInUse;
    context.titleWord = titleWord;
    pane.text.clear();
    title.clear();
    return ComposeList(context, list, pane, title, period);
  }
  // The pane's lines in UTF-8, without their CR LF.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < pane.text.size()) {
      size_t end = pane.text.find("\r\n", start);
      if (end == std::string::npos) end = pane.text.size();
      lines.push_back(Show(pane.text.substr(start, end - start)));
      start = end + 2;
    }
    return lines;
  }
};

}  // namespace qv::test
