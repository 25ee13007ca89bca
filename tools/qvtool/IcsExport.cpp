// The iCalendar export over the engine's composition.
#include "tools/qvtool/IcsExport.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/Compose.h"
#include "engine/DateFile.h"
#include "engine/MatchDate.h"
#include "engine/MessagePane.h"
#include "text/Cp1251.h"
#include "tools/qvtool/DayCutFiles.h"
#include "tools/qvtool/IcsText.h"

namespace qv::tool {
namespace {

// The line of the pane text that starts at from, without its CR LF.
std::string_view PaneLineText(const std::string& text, size_t from) {
  size_t end = text.find("\r\n", from);
  if (end == std::string::npos) end = text.size();
  return std::string_view(text).substr(from, end - from);
}

// The last day of the range, held within the years the dates cover.
CalendarDate LastDay(const IcsRange& range) {
  // The first day counts, hence the - 1: 366 days from 2024-01-01 end on 2024-12-31.
  CalendarDate last = range.from.AddDays(range.days - 1);
  if (!last.IsValid()) last = CalendarDate::FromYmd(9999, 12, 31);
  return last;
}

// Whether the entry's fields, as a recurrence rule reads them, hold on day: its month, its day
// and the engine's weekday rule (of the rules RuleExpressible lets through).
bool RuleHolds(const DateRule& r, const CalendarDate& day) {
  if (r.month != 0 && day.Month() != r.month) return false;
  if (r.day != 0 && day.Day() != r.day) return false;
  return WeekdayRule(day, r);
}

bool RuleExpressible(const DateRecord& r) {
  if (r.easter != EasterKind::None || r.year != 0) return false;
  if (r.day == 0 && r.weekday == 0) return false;
  // The weekday limit also keeps the index into kDays in RecurrenceRule within its seven names.
  if (r.day > 31 || r.month > 12 || r.weekday > 7 || r.week > 5) return false;
  // A week number can only be written in front of a weekday in BYDAY, so it needs one.
  if (r.week != 0 && (r.weekday == 0 || r.day != 0)) return false;
  return !(r.day == 29 && r.month == 2);
}

// The entry's days in the range are exactly the rule's, and its text never changes.
bool RuleGivesTheSameEvents(const IcsEntry& entry, const DateRecord& record, const IcsRange& range) {
  if (entry.texts.size() != 1) return false;
  const CalendarDate last = LastDay(range);
  size_t next = 0;
  int n = 0;
  for (CalendarDate day = range.from; day.IsValid(); day = day.AddDays(1), ++n) {
    if (RuleHolds(record, day)) {
      if (next >= entry.days.size() || entry.days[next].day != n) return false;
      ++next;
    }
    if (day == last) break;
  }
  return next == entry.days.size();
}

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The index of text among the entry's texts, added when it is new. An entry's text changes
// seldom (a count of years, once a year), so the last one is looked at first.
int TextIndex(IcsEntry& entry, IcsText&& text) {
  for (size_t i = entry.texts.size(); i-- > 0;) {
    if (entry.texts[i] == text) return static_cast<int>(i);
  }
  entry.texts.push_back(std::move(text));
  return static_cast<int>(entry.texts.size() - 1);
}

// Content lines, folded, handed on to the sink a mebibyte at a time.
class CalendarWriter {
 public:
  explicit CalendarWriter(const CalendarSink& sink) : sink_(sink) {}
  void Line(std::string_view text) { Add(FoldIcsLine(text)); }
  void Line(std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += value;
    Add(FoldIcsLine(line));
  }
  bool Finish() {
    Flush();
    return !failed_;
  }

 private:
  static constexpr size_t kPiece = 1 << 20;
  void Add(const std::string& folded) {
    out_ += folded;
    if (out_.size() >= kPiece) Flush();
  }
  void Flush() {
    if (!failed_ && !out_.empty()) failed_ = !sink_(out_);
    out_.clear();
  }

  const CalendarSink& sink_;
  std::string out_;
  bool failed_ = false;
};

// X-QV-ENTRY carries the entry line the event came from, so that an import of the calendar
// gives that line back as it stands (other clients ignore an X- property).
void WriteEvent(CalendarWriter& w, const std::string& uid, const std::string& stamp, const CalendarDate& day,
                const IcsText& o, const std::string& rule, const std::string& entry) {
  w.Line("BEGIN:VEVENT");
  w.Line("UID", uid);
  w.Line("DTSTAMP", stamp);
  w.Line("DTSTART;VALUE=DATE", IcsDate(day));
  const CalendarDate next = day.AddDays(1);
  if (next.IsValid()) w.Line("DTEND;VALUE=DATE", IcsDate(next));
  if (!rule.empty()) w.Line("RRULE", rule);
  w.Line("SUMMARY", EscapeIcsText(Cp1251ToUtf8(o.summary)));
  if (!o.url.empty()) {
    // A target a calendar cannot open as a URI is still shown, as the event's description.
    const std::string target = Cp1251ToUtf8(o.url);
    const std::string uri = LinkUri(target);
    if (!uri.empty())
      w.Line("URL", uri);
    else
      w.Line("DESCRIPTION", EscapeIcsText(target));
  }
  w.Line("X-QV-ENTRY", EscapeIcsText(Cp1251ToUtf8(entry)));
  w.Line("TRANSP:TRANSPARENT");
  w.Line("END:VEVENT");
}

}  // namespace

std::vector<IcsEntry> CollectTodayLines(const EngineWords& words, FileSystem& files, std::vector<DateFileEntry>& list,
                                        const IcsRange& range, const std::function<void(int, int)>& progress) {
  std::vector<IcsEntry> entries;
  // The entries by their file's place in the list and their line's offset in it.
  std::unordered_map<std::uint64_t, size_t> index;
  std::map<std::string, int> place;
  for (size_t i = list.size(); i-- > 0;) place[list[i].path] = static_cast<int>(i);
  std::string lastPath;
  int file = -1;
  const CalendarDate last = LastDay(range);
  std::vector<TodayEntry> today;
  DayCutFiles cuts(files, list, words, range.thousand);
  int n = 0;  // days from the range's first
  for (CalendarDate day = range.from; day.IsValid(); day = day.AddDays(1), ++n) {
    if (progress) progress(n, range.days);
    cuts.CutFor(day);
    ComposeContext context(words, cuts, day, today);
    context.noYesterday = true;
    context.thousand = range.thousand;
    MessagePane pane;
    std::string title;
    today.clear();
    ComposeList(context, list, pane, title, 0);
    const size_t prefix = 1 + words.Today.size() + 1;  // '+', the today word and a blank
    size_t lineStart = 0;
    for (const PaneLine& paneLine : pane.lines) {
      const std::string_view line = PaneLineText(pane.text, lineStart);
      const size_t start = lineStart;
      lineStart += line.size() + 2;
      if (paneLine.todayEntry < 0 || static_cast<size_t>(paneLine.todayEntry) >= today.size()) continue;
      const TodayEntry& t = today[static_cast<size_t>(paneLine.todayEntry)];
      IcsText o;
      o.summary = line.size() > prefix ? std::string(line.substr(prefix)) : std::string();
      for (const PaneLink& link : pane.links) {
        if (link.start >= static_cast<int>(start) && link.start < static_cast<int>(start + line.size())) {
          o.url = link.target;
          break;
        }
      }
      const int offset = cuts.OriginalOffset(t.path, t.offset);
      if (file < 0 || lastPath != t.path) {
        file = place[t.path];
        lastPath = t.path;
      }
      const std::uint64_t key = (static_cast<std::uint64_t>(file) << 32) | static_cast<std::uint32_t>(offset);
      auto [at, added] = index.try_emplace(key, entries.size());
      if (added) {
        entries.emplace_back();
        entries.back().path = t.path;
        entries.back().file = file;
        entries.back().offset = offset;
        entries.back().lineText = t.lineText;
      }
      IcsEntry& entry = entries[at->second];
      entry.days.push_back(IcsDay{n, TextIndex(entry, std::move(o))});
    }
    if (day == last) break;
  }
  return entries;
}

std::string RecurrenceRule(const std::string& lineText, const EngineWords& words) {
  DateRecord r;
  // An unreadable line and one no rule can express both give an empty text, and WriteCalendar then
  // writes single events.
  if (!ParseEntry(lineText, words, r) || !RuleExpressible(r)) return {};
  static const char* const kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  // The widest field set decides the frequency. Month 5, week 2, weekday 1 gives
  // FREQ=YEARLY;BYMONTH=5;BYDAY=2SU; week 5 with weekday 6 alone gives FREQ=MONTHLY;BYDAY=-1FR; a
  // weekday alone is weekly.
  std::string rule = r.month != 0 ? "FREQ=YEARLY" : (r.day != 0 || r.week != 0 ? "FREQ=MONTHLY" : "FREQ=WEEKLY");
  if (r.month != 0) rule += ";BYMONTH=" + std::to_string(r.month);
  if (r.day != 0) rule += ";BYMONTHDAY=" + std::to_string(r.day);
  if (r.weekday != 0) {
    rule += ";BYDAY=";
    if (r.week == 5)
      rule += "-1";
    else if (r.week != 0)
      rule += std::to_string(r.week);
    rule += kDays[r.weekday - 1];
  }
  return rule;
}

bool WriteCalendar(const std::vector<IcsEntry>& entries, const EngineWords& words, const IcsRange& range,
                   const IcsCalendar& calendar, const CalendarSink& write) {
  CalendarWriter w(write);
  w.Line("BEGIN:VCALENDAR");
  w.Line("VERSION:2.0");
  w.Line("PRODID:-//QUILLET!//QUILLET! vespera//RU");
  w.Line("CALSCALE:GREGORIAN");
  w.Line("METHOD:PUBLISH");
  if (!calendar.name.empty()) w.Line("X-WR-CALNAME", EscapeIcsText(Cp1251ToUtf8(calendar.name)));

  // Identifiers from the line's text as the program reads it and, for equal lines, their order
  // in the files as given: the same entry gets the same identifier on every export, whatever
  // the file is called, where it lies and how it is encoded.
  std::vector<const IcsEntry*> byLine;
  for (const IcsEntry& e : entries) byLine.push_back(&e);
  std::stable_sort(byLine.begin(), byLine.end(), [](const IcsEntry* a, const IcsEntry* b) {
    return std::tie(a->file, a->offset) < std::tie(b->file, b->offset);
  });
  std::map<const IcsEntry*, std::string> ids;
  std::map<std::string, int> seen;
  for (const IcsEntry* e : byLine) {
    const std::string& key = e->lineText;
    const int copy = seen[key]++;
    ids[e] = Hex(StableHash(key + '\n' + std::to_string(copy)));
  }

  const std::string until = IcsDate(LastDay(range));
  for (const IcsEntry& e : entries) {
    if (e.days.empty()) continue;
    DateRecord record;
    const std::string rule = RecurrenceRule(e.lineText, words);
    if (!rule.empty() && ParseEntry(e.lineText, words, record) && RuleGivesTheSameEvents(e, record, range)) {
      WriteEvent(w, ids[&e] + "@quilvesp", calendar.stamp, range.from.AddDays(e.days.front().day), e.texts.front(),
                 rule + ";UNTIL=" + until, e.lineText);
      continue;
    }
    for (const IcsDay& d : e.days) {
      const CalendarDate day = range.from.AddDays(d.day);
      WriteEvent(w, ids[&e] + "-" + IcsDate(day) + "@quilvesp", calendar.stamp, day,
                 e.texts[static_cast<size_t>(d.text)], "", e.lineText);
    }
  }
  w.Line("END:VCALENDAR");
  return w.Finish();
}

}  // namespace qv::tool
