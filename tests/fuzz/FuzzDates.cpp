// Fuzz harness: a dates file of any bytes through the whole composition — the encoding's
// detection and the conversion at load, parsing, matching, the line layouts, links — and the
// done-mark write-back over what was composed. The first byte picks the display options and
// the day.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/CalendarDate.h"
#include "engine/Compose.h"
#include "engine/DateFile.h"
#include "engine/DoneMarks.h"
#include "engine/MatchDate.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  qv::test::MemoryFileSystem files;
  files.files["C:\\dates.txt"] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);

  static const qv::EngineWords words = qv::BuildEngineWords(qv::BuiltinStringSource());
  std::vector<qv::TodayEntry> today;
  // Days spread over the years, leap days and month ends among them.
  const qv::CalendarDate day = qv::CalendarDate::FromYmd(1999 + options % 8, 1 + (options >> 3) % 12, 28 + options % 4);
  qv::ComposeContext context(words, files, day.IsValid() ? day : qv::CalendarDate::FromYmd(2001, 11, 10), today);
  context.shortFormat = options & 1;
  context.showDay = options & 2;
  context.dateOrder = options & 4;
  context.thousand = options & 8;
  context.noYesterday = options & 16;

  std::vector<qv::DateFileEntry> list(2);
  list[0].path = "C:\\dates.txt";
  list[1].path = "C:\\dates.txt";  // the same file twice, as a user may list it
  qv::MessagePane pane;
  std::string title;
  const int count = qv::ComposeList(context, list, pane, title, options % 40);

  // What the panes rely on: links inside the text, one line beside each line of text, each today
  // entry beside one line that starts with its mark.
  std::vector<std::size_t> starts;
  for (std::size_t start = 0; start < pane.text.size();) {
    starts.push_back(start);
    const std::size_t end = pane.text.find("\r\n", start);
    if (end == std::string::npos) __builtin_trap();  // every composed line ends in CR LF
    start = end + 2;
  }
  if (pane.lines.size() != starts.size()) __builtin_trap();
  for (const qv::PaneLink& link : pane.links)
    if (link.start < 0 || link.end < link.start || link.end > static_cast<int>(pane.text.size())) __builtin_trap();
  if (static_cast<int>(today.size()) != count) __builtin_trap();
  std::vector<int> beside(today.size(), 0);
  for (std::size_t k = 0; k < pane.lines.size(); ++k) {
    const int entry = pane.lines[k].todayEntry;
    if (entry < 0) continue;
    if (entry >= count || pane.text[starts[k]] != '+' || pane.lines[k].dayOffset != 0) __builtin_trap();
    ++beside[static_cast<std::size_t>(entry)];
    pane.text[starts[k]] = '-';
  }
  for (int n : beside)
    if (n != 1) __builtin_trap();
  qv::TakeDoneMarks(pane, today);
  qv::CommitDoneMarks(today, files);

  // Every entry on its own: an occurrence lies from yesterday to the period and is the day it
  // names, yesterday's only when asked for.
  const qv::CalendarDate when = context.today;
  const qv::MatchOptions matchOptions{context.noYesterday, context.thousand};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    qv::DateRecord record;
    qv::Occurrence o;
    if (qv::ParseEntry(text.substr(start, end - start), words, record) &&
        qv::MatchDate(when, record, list[0].period, matchOptions, o)) {
      if (o.offset < -1 || o.offset > list[0].period) __builtin_trap();
      if (o.offset == -1 && (context.noYesterday || list[0].period == 0)) __builtin_trap();
      const qv::CalendarDate day = when.AddDays(o.offset);
      if (o.thousand == 0 && !(day == qv::CalendarDate::FromYmd(o.year, o.month, o.day))) __builtin_trap();
      if (o.thousand != 0 && (o.offset != 0 || o.thousand % 1000 != 0)) __builtin_trap();
    }
    start = end + 2;
  }
  return 0;
}
