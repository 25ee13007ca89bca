// The iCalendar export over the engine's composition.
#include "tools/qvtool/IcsExport.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

#include "engine/Compose.h"
#include "engine/DateFile.h"
#include "engine/MatchDate.h"
#include "engine/MessagePane.h"
#include "text/Cp1251.h"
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
  if (r.day > 31 || r.month > 12 || r.weekday > 7 || r.week > 5) return false;
  if (r.week != 0 && (r.weekday == 0 || r.day != 0)) return false;
  return !(r.day == 29 && r.month == 2);
}

// The entry's days in the range are exactly the rule's, and its text never changes.
bool RuleGivesTheSameEvents(const IcsEntry& entry, const DateRecord& record, const IcsRange& range) {
  const IcsOccurrence& first = entry.occurrences.front();
  for (const IcsOccurrence& o : entry.occurrences) {
    if (o.summary != first.summary || o.url != first.url) return false;
  }
  const CalendarDate last = LastDay(range);
  size_t next = 0;
  for (CalendarDate day = range.from; day.IsValid(); day = day.AddDays(1)) {
    if (RuleHolds(record, day)) {
      if (next >= entry.occurrences.size() || !(entry.occurrences[next].day == day)) return false;
      ++next;
    }
    if (day == last) break;
  }
  return next == entry.occurrences.size();
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// A URI value: the target as written, without what a content line cannot hold.
std::string UriValue(const std::string& cp1251) {
  std::string out;
  for (char c : Cp1251ToUtf8(cp1251)) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  }
  return out;
}

class CalendarWriter {
 public:
  void Line(std::string_view text) { out_ += FoldIcsLine(text); }
  void Line(std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += value;
    out_ += FoldIcsLine(line);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

void WriteEvent(CalendarWriter& w, const std::string& uid, const std::string& stamp, const IcsOccurrence& o,
                const std::string& rule) {
  w.Line("BEGIN:VEVENT");
  w.Line("UID", uid);
  w.Line("DTSTAMP", stamp);
  w.Line("DTSTART;VALUE=DATE", IcsDate(o.day));
  const CalendarDate next = o.day.AddDays(1);
  if (next.IsValid()) w.Line("DTEND;VALUE=DATE", IcsDate(next));
  if (!rule.empty()) w.Line("RRULE", rule);
  w.Line("SUMMARY", EscapeIcsText(Cp1251ToUtf8(o.summary)));
  if (!o.url.empty()) w.Line("URL", UriValue(o.url));
  w.Line("TRANSP:TRANSPARENT");
  w.Line("END:VEVENT");
}

}  // namespace

std::vector<IcsEntry> CollectTodayLines(const EngineWords& words, FileSystem& files, std::vector<DateFileEntry>& list,
                                        const IcsRange& range) {
  std::vector<IcsEntry> entries;
  std::map<std::pair<std::string, int>, size_t> index;
  const CalendarDate last = LastDay(range);
  std::vector<TodayEntry> today;
  for (CalendarDate day = range.from; day.IsValid(); day = day.AddDays(1)) {
    ComposeContext context(words, files, day, today);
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
      IcsOccurrence o;
      o.day = day;
      o.summary = line.size() > prefix ? std::string(line.substr(prefix)) : std::string();
      for (const PaneLink& link : pane.links) {
        if (link.start >= static_cast<int>(start) && link.start < static_cast<int>(start + line.size())) {
          o.url = link.target;
          break;
        }
      }
      auto [at, added] = index.try_emplace({t.path, t.offset}, entries.size());
      if (added) {
        entries.emplace_back();
        entries.back().path = t.path;
        entries.back().offset = t.offset;
        entries.back().lineText = t.lineText;
      }
      entries[at->second].occurrences.push_back(std::move(o));
    }
    if (day == last) break;
  }
  return entries;
}

std::string RecurrenceRule(const std::string& lineText, const EngineWords& words) {
  DateRecord r;
  if (!ParseEntry(lineText, words, r) || !RuleExpressible(r)) return {};
  static const char* const kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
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

std::string WriteCalendar(const std::vector<IcsEntry>& entries, const EngineWords& words, const IcsRange& range,
                          const IcsCalendar& calendar) {
  CalendarWriter w;
  w.Line("BEGIN:VCALENDAR");
  w.Line("VERSION:2.0");
  w.Line("PRODID:-//QUILLET!//QUILLET! vespera//RU");
  w.Line("CALSCALE:GREGORIAN");
  w.Line("METHOD:PUBLISH");
  if (!calendar.name.empty()) w.Line("X-WR-CALNAME", EscapeIcsText(Cp1251ToUtf8(calendar.name)));

  // Identifiers from the file's name, the line as written and, for equal lines of one file,
  // their order: the same entry gets the same identifier on every export.
  std::vector<const IcsEntry*> byLine;
  for (const IcsEntry& e : entries) byLine.push_back(&e);
  std::stable_sort(byLine.begin(), byLine.end(), [](const IcsEntry* a, const IcsEntry* b) {
    return std::tie(a->path, a->offset) < std::tie(b->path, b->offset);
  });
  std::map<const IcsEntry*, std::string> ids;
  std::map<std::string, int> seen;
  for (const IcsEntry* e : byLine) {
    const std::string key = FileName(e->path) + '\n' + e->lineText;
    const int copy = seen[key]++;
    ids[e] = Hex(StableHash(key + '\n' + std::to_string(copy)));
  }

  const std::string until = IcsDate(LastDay(range));
  for (const IcsEntry& e : entries) {
    if (e.occurrences.empty()) continue;
    DateRecord record;
    const std::string rule = RecurrenceRule(e.lineText, words);
    if (!rule.empty() && ParseEntry(e.lineText, words, record) && RuleGivesTheSameEvents(e, record, range)) {
      WriteEvent(w, ids[&e] + "@quilvesp", calendar.stamp, e.occurrences.front(), rule + ";UNTIL=" + until);
      continue;
    }
    for (const IcsOccurrence& o : e.occurrences) {
      WriteEvent(w, ids[&e] + "-" + IcsDate(o.day) + "@quilvesp", calendar.stamp, o, "");
    }
  }
  w.Line("END:VCALENDAR");
  return w.Take();
}

}  // namespace qv::tool
