// The iCalendar reader: components, events and their rules, and the lines made of them.
#include "import/ICalendarImport.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/DateFile.h"
#include "engine/MatchDate.h"
#include "import/ContentLines.h"
#include "import/IcsTimes.h"
#include "text/Cp1251.h"

namespace qv {
namespace {

// Turns a calendar file into entry lines for the dates and events files. ReadCalendar first
// gathers all events and time zones, because a zone or a changed occurrence may stand behind the
// event that needs it; EventMapper then takes the events one by one. An event that carries an
// entry line of the program gives that line back. Others become one dated line, or for a rule
// repeating lines, provided these fall on exactly the same days, or else one dated line for each
// occurrence up to the horizon. Lines, refusals and counts meet in the shared ImportResult.
struct Event {
  int line = 0;
  std::string uid;
  bool hasStart = false, badStart = false;
  IcsTime start;
  bool hasRule = false;
  std::string rule;
  std::vector<IcsTime> exdates, rdates;
  bool badDates = false;
  bool hasRecurrenceId = false;
  IcsTime recurrenceId;
  std::string summary;  // program text, unescaped
  std::string url;      // as written
  bool hasEntry = false;
  std::string entry;  // program text
};

// A day and a time of day on the user's clock.
struct UserTime {
  CalendarDate date;
  int minute = -1;
};

// Readable values are added even beside unreadable ones. The flag is raised here and never
// cleared, so it can gather several EXDATE and RDATE lines.
void AddTimes(const ContentLine& line, std::vector<IcsTime>& to, bool& bad) {
  for (const std::string& v : SplitUnescaped(line.value, ',')) {
    IcsTime t;
    if (ParseIcsTime(line, v, t))
      to.push_back(t);
    else if (!HasParam(line, "VALUE", "PERIOD"))
      bad = true;
    else
      bad = true;  // a PERIOD is a time span no entry line holds
  }
}

void ReadEventProperty(const ContentLine& line, Event& e) {
  if (line.name == "UID") {
    e.uid = line.value;
  } else if (line.name == "DTSTART") {
    e.hasStart = true;
    e.badStart = !ParseIcsTime(line, line.value, e.start);
  } else if (line.name == "RRULE") {
    e.hasRule = true;
    e.rule = line.value;
  } else if (line.name == "EXDATE") {
    AddTimes(line, e.exdates, e.badDates);
  } else if (line.name == "RDATE") {
    AddTimes(line, e.rdates, e.badDates);
  } else if (line.name == "RECURRENCE-ID") {
    e.hasRecurrenceId = ParseIcsTime(line, line.value, e.recurrenceId);
  } else if (line.name == "SUMMARY") {
    // CollapseBlanks comes last because unescaping makes blanks of line breaks. A summary of
    // blanks alone ends up empty, and Map refuses it.
    e.summary = CollapseBlanks(UnescapeText(ToProgramText(line, line.value)));
  } else if (line.name == "URL") {
    e.url = line.value;
  } else if (line.name == "X-QV-ENTRY") {
    e.hasEntry = true;
    e.entry = UnescapeText(ToProgramText(line, line.value));
  }
}

void ReadObservance(const ContentLine& line, ZoneObservance& o) {
  if (line.name == "DTSTART") {
    ParseIcsTime(line, line.value, o.start);
  } else if (line.name == "TZOFFSETTO") {
    ParseUtcOffset(line.value, o.offsetTo);
  } else if (line.name == "TZOFFSETFROM") {
    ParseUtcOffset(line.value, o.offsetFrom);
  } else if (line.name == "RRULE") {
    o.hasRule = ParseRecurrence(line.value, o.rule);
  } else if (line.name == "RDATE") {
    bool bad = false;
    AddTimes(line, o.dates, bad);
  }
}

// The components of the file: events in order, and the time zones by their TZID.
void ReadCalendar(const std::vector<ContentLine>& lines, std::vector<Event>& events, ZoneTable& zones,
                  ImportResult& result) {
  // Names of the open components, innermost last. Only the innermost takes a property, so the
  // lines of an alarm inside an event do not overwrite the event's own.
  std::vector<std::string> open;
  std::string zoneId;
  ZoneObservance observance;
  for (const ContentLine& line : lines) {
    if (line.name == "BEGIN") {
      open.push_back(AsciiUpper(line.value));
      if (open.back() == "VEVENT") {
        events.emplace_back();
        events.back().line = line.number;
      }
      // Without this the second observance of a zone would start with the dates and rule of the
      // first.
      if (open.back() == "STANDARD" || open.back() == "DAYLIGHT") observance = ZoneObservance();
      if (open.back() == "VTIMEZONE") zoneId.clear();
      continue;
    }
    if (line.name == "END") {
      // An END closes the innermost component of its name; what it skips was never ended.
      const std::string name = AsciiUpper(line.value);
      while (!open.empty() && open.back() != name) {
        // With VCALENDAR and VEVENT open, END:VCALENDAR finds the event unfinished: it is refused
        // and taken out, so that nothing half read is mapped.
        if (open.back() == "VEVENT" && !events.empty()) {
          result.refused.push_back({events.back().summary, events.back().line, RefusalReason::Unterminated, ""});
          events.pop_back();
        }
        open.pop_back();
      }
      if (open.empty()) continue;
      // Filed at its END, when its properties are complete. The TZID has to stand before it in the
      // file.
      if ((name == "STANDARD" || name == "DAYLIGHT") && !zoneId.empty()) zones[zoneId].push_back(observance);
      open.pop_back();
      continue;
    }
    if (open.empty()) continue;
    const std::string& inside = open.back();
    if (inside == "VEVENT" && !events.empty()) {
      ReadEventProperty(line, events.back());
    } else if (inside == "VTIMEZONE" && line.name == "TZID") {
      zoneId = line.value;
    } else if (inside == "STANDARD" || inside == "DAYLIGHT") {
      ReadObservance(line, observance);
    }
  }
  for (const std::string& name : open) {
    if (name == "VEVENT" && !events.empty()) {
      result.refused.push_back({events.back().summary, events.back().line, RefusalReason::Unterminated, ""});
      events.pop_back();
    }
  }
}

// Maps one event at a time. Words, options, zones and result are held by reference and must
// outlive the mapper.
class EventMapper {
 public:
  EventMapper(const EngineWords& words, const ImportOptions& options, const ZoneTable& zones, ImportResult& result)
      : words_(words), options_(options), zones_(zones), result_(result) {
    // The last day looked at, itself included: 30 days from 1 March end on 30 March, and 0 or less
    // still leaves today. Where that day is not valid, the end of year 9999 takes its place.
    last_ = options.today.AddDays(std::max(1, options.horizonDays) - 1);
    if (!last_.IsValid()) last_ = CalendarDate::FromYmd(9999, 12, 31);
  }

  void Entry(const Event& e) {
    DateRecord r;
    const bool clean = std::none_of(e.entry.begin(), e.entry.end(), [](char c) { return c == '\r' || c == '\n'; });
    if (!clean || !ParseEntry(e.entry, words_, r)) {
      Refuse(e, RefusalReason::BadEntry, Utf8Detail(e.entry));
      return;
    }
    // A full date still ahead is a planned event; one behind is kept for its anniversaries.
    const CalendarDate full = CalendarDate::FromYmd(r.year, r.month, r.day);
    // Today counts as ahead. An entry with a weekday, or without a valid full date, goes to the
    // dates.
    const bool planned = r.weekday == 0 && full.IsValid() && options_.today.DaysUntil(full) >= 0;
    Add(planned ? ImportTarget::Events : ImportTarget::Dates, e.entry);
  }

  // Each way out leaves a trace in the result: at least one line, a refusal or one more past
  // event. The first reason found is the one reported.
  void Map(const Event& e, const std::vector<IcsTime>& overridden) {
    if (!e.hasStart || e.badStart) return Refuse(e, RefusalReason::NoStart, "");
    if (e.summary.empty()) return Refuse(e, RefusalReason::NoText, "");
    UserTime first;
    if (!ToUser(e.start, first)) return Refuse(e, RefusalReason::UnknownTimeZone, e.start.zone);
    if (!e.hasRule && e.rdates.empty()) {
      if (options_.today.DaysUntil(first.date) < 0) {
        ++result_.pastEvents;
        return;
      }
      Add(ImportTarget::Events, Dated(first, e));
      return;
    }
    if (e.badDates) return Refuse(e, RefusalReason::BadRule, "EXDATE/RDATE");
    Recurrence rule;
    if (e.hasRule && !ParseRecurrence(e.rule, rule)) return Refuse(e, RefusalReason::BadRule, e.rule);
    // Relies on Frequency listing the shorter steps before Daily. An entry line has room for one
    // time of day only.
    if (e.hasRule && (rule.frequency < Frequency::Daily || rule.timeParts))
      return Refuse(e, RefusalReason::SubDailyRule, e.rule);
    if (e.hasRule && rule.otherParts) return Refuse(e, RefusalReason::BadRule, e.rule);

    std::vector<UserTime> occurrences;
    if (!Occurrences(e, rule, overridden, occurrences)) return Refuse(e, RefusalReason::UnknownTimeZone, e.start.zone);
    // A repeating line has no end, gaps or interval, so a rule with one of these is left to the
    // expansion. An UNTIL on or after last_ cuts nothing off within the horizon. The start must
    // keep its day on the user's clock: Monday 23:30 may be Tuesday 01:30 there, and the rule's
    // weekday would be wrong.
    const bool plain = e.hasRule && e.rdates.empty() && e.exdates.empty() && overridden.empty() && rule.count == 0 &&
                       rule.interval == 1 && rule.bySetPos.empty() &&
                       (!rule.until.IsValid() || last_.DaysUntil(rule.until) >= 0) && first.date == e.start.date;
    if (plain) {
      const std::vector<std::string> lines = RuleLines(rule, e, first);
      // RuleLines goes by the shape of the rule; the comparison day by day decides. A yearly event
      // beyond the horizon passes as well, since then neither side falls on a day.
      if (!lines.empty() && SameDays(lines, occurrences)) {
        for (const std::string& line : lines) Add(ImportTarget::Dates, line);
        return;
      }
    }
    if (!options_.expand) return Refuse(e, RefusalReason::RuleNotSayable, e.rule);
    if (occurrences.empty()) ++result_.pastEvents;
    for (const UserTime& t : occurrences) Add(ImportTarget::Events, Dated(t, e));
  }

 private:
  static std::string Utf8Detail(const std::string& text) { return text.substr(0, 80); }

  void Refuse(const Event& e, RefusalReason reason, const std::string& detail) {
    result_.refused.push_back({e.summary, e.line, reason, detail});
  }

  void Add(ImportTarget target, const std::string& line) { result_.lines.push_back({target, line}); }

  bool ToUser(const IcsTime& t, UserTime& out) const {
    // A whole day, or a time without a zone, is meant on whatever clock the reader uses, so it is
    // taken as written.
    if (t.minute < 0 || (t.zone.empty() && !t.utc)) {
      out.date = t.date;
      out.minute = t.minute;
      return true;
    }
    long long utc = 0;
    if (!ZoneToUtc(zones_, t, utc)) return false;
    // Asked for at the event's own instant, so that daylight saving follows the event's date and
    // not today's. Without the function the user's clock is UTC.
    const int offset = options_.userOffsetMinutes ? options_.userOffsetMinutes(utc) : 0;
    UtcToUser(utc, offset, out.date, out.minute);
    return true;
  }

  // The event's occurrences on the user's clock within today and the horizon.
  bool Occurrences(const Event& e, const Recurrence& rule, const std::vector<IcsTime>& overridden,
                   std::vector<UserTime>& out) const {
    std::vector<CalendarDate> days;
    if (e.hasRule) {
      // Two days more on each side, because ToUser can move a time across midnight: 23:30
      // yesterday in the event's zone may be today for the user. The exact bounds are applied
      // after the conversion.
      days = RecurrenceDays(rule, e.start.date, e.start.minute, options_.today.AddDays(-2), last_.AddDays(2), 100000);
    } else {
      days.push_back(e.start.date);
    }
    for (const IcsTime& r : e.rdates) days.push_back(r.date);
    // Needed because unique drops only neighbours and SameDays expects the days in ascending
    // order.
    std::sort(days.begin(), days.end(),
              [](const CalendarDate& a, const CalendarDate& b) { return a.DaysUntil(b) > 0; });
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const auto excluded = [&](const CalendarDate& d) {
      const auto same = [&](const IcsTime& x) { return x.date == d; };
      return std::any_of(e.exdates.begin(), e.exdates.end(), same) ||
             std::any_of(overridden.begin(), overridden.end(), same);
    };
    for (const CalendarDate& d : days) {
      if (excluded(d)) continue;
      // Each day is converted by itself, as the offset of either zone can change during the year.
      IcsTime t = e.start;
      t.date = d;
      UserTime u;
      if (!ToUser(t, u)) return false;
      if (options_.today.DaysUntil(u.date) >= 0 && u.date.DaysUntil(last_) >= 0) out.push_back(u);
    }
    return true;
  }

  std::string Text(const UserTime& t, const Event& e) const {
    std::string text;
    if (t.minute >= 0) {
      char time[16];
      std::snprintf(time, sizeof time, "%02d:%02d ", t.minute / 60 % 24, t.minute % 60);
      text = time;
    }
    // A link target ends at the first '>' and holds no blank, as the link markup reads it.
    const bool linkable = !e.url.empty() && std::none_of(e.url.begin(), e.url.end(), [](char c) {
      return c == '>' || c == '<' || static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
    if (linkable)
      text += "<link=" + Utf8ToCp1251(e.url) + ">" + e.summary + "</link>";
    else
      text += e.summary;
    return text;
  }

  std::string Dated(const UserTime& t, const Event& e) const {
    char date[24];
    // 5 March 2025 at minute 545 starts the line with 5.03.2025 09:05, the day without a leading
    // zero.
    std::snprintf(date, sizeof date, "%d.%02d.%04d ", t.date.Day(), t.date.Month(), t.date.Year());
    return date + Text(t, e);
  }

  // The entry lines that say the rule, from the forms the export writes as one rule; none when
  // the rule has another shape.
  std::vector<std::string> RuleLines(const Recurrence& r, const Event& e, const UserTime& first) const {
    const CalendarDate s = e.start.date;
    // No value gives the fallback, one gives itself, several give 0: BYMONTH=3,9 makes the month
    // 0, and the yearly case returns no lines.
    const auto single = [](const std::vector<int>& v, int fallback) {
      return v.empty() ? fallback : v.size() == 1 ? v[0] : 0;
    };
    const auto weekday = [&](int w) { return words_.WeekdayParseNames[w - 1]; };
    const auto month = [](int m) {
      char text[16];
      std::snprintf(text, sizeof text, ".%02d", m);
      return std::string(text);
    };
    const std::string text = " " + Text(first, e);
    std::vector<std::string> lines;
    const int monthDay = single(r.byMonthDay, 0);
    if (monthDay < 0) return lines;
    const bool oneDay = r.byDay.size() == 1;
    const ByDay by = oneDay ? r.byDay[0] : ByDay();
    // The digit behind the weekday's name: 2 for the second one, 5 for the last. Ordinals such as
    // 5 or -2 leave it empty and make weekSayable false.
    const std::string week = by.ordinal == -1                     ? "5"
                             : by.ordinal >= 1 && by.ordinal <= 4 ? std::to_string(by.ordinal)
                                                                  : "";
    const bool weekSayable = by.ordinal == 0 || !week.empty();
    switch (r.frequency) {
      case Frequency::Yearly: {
        const int m = single(r.byMonth, s.Month());
        if (m == 0) return lines;
        if (r.byDay.empty()) {
          const int d = monthDay != 0 ? monthDay : s.Day();
          // 8 March 1990 gives 8.03, and 8.03.1990 with keepYears.
          std::string line = std::to_string(d) + month(m);
          if (options_.keepYears) line += "." + std::to_string(s.Year());
          lines.push_back(line + text);
        } else if (oneDay && r.byMonth.size() == 1 && weekSayable && (monthDay == 0 || by.ordinal == 0)) {
          // A 13th that is a Friday is 13 and the name; the second Sunday of May is the name and
          // 2.05. One BYMONTH is required, since without it a yearly rule counts its weekdays over
          // the whole year.
          lines.push_back((monthDay != 0 ? std::to_string(monthDay) : "") + weekday(by.weekday) +
                          (monthDay != 0 ? "" : week) + month(m) + text);
        }
        break;
      }
      case Frequency::Monthly:
        if (!r.byMonth.empty()) return lines;
        if (r.byDay.empty()) {
          lines.push_back(std::to_string(monthDay != 0 ? monthDay : s.Day()) + text);
        } else if (oneDay && weekSayable && (monthDay == 0 || by.ordinal == 0)) {
          lines.push_back((monthDay != 0 ? std::to_string(monthDay) : "") + weekday(by.weekday) +
                          (monthDay != 0 ? "" : week) + text);
        }
        break;
      case Frequency::Weekly: {
        if (!r.byMonthDay.empty() || r.byMonth.size() > 1) return lines;
        const std::string in = r.byMonth.empty() ? "" : month(r.byMonth[0]);
        // Without BYDAY the weekday of the start repeats; with BYDAY=MO,WE each day gets a line of
        // its own.
        if (r.byDay.empty()) lines.push_back(weekday(s.Weekday()) + in + text);
        for (const ByDay& b : r.byDay) lines.push_back(weekday(b.weekday) + in + text);
        break;
      }
      default:
        break;
    }
    return lines;
  }

  // The lines fall, by the engine's own matching, on exactly the occurrences' days, each at the
  // same time of day.
  bool SameDays(const std::vector<std::string>& lines, const std::vector<UserTime>& occurrences) const {
    std::vector<DateRecord> records(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      if (!ParseEntry(lines[k], words_, records[k])) return false;
    }
    // A line carries one time, but occurrences can differ when the two zones change their clocks
    // on different dates.
    for (const UserTime& t : occurrences) {
      if (t.minute != occurrences.front().minute) return false;
    }
    size_t next = 0;
    // Walks days and occurrences side by side, next being the first occurrence not yet met. Lines
    // that fall on 3, 10 and 17 March against occurrences on 3 and 10 March fail at the 17th.
    for (CalendarDate day = options_.today; day.IsValid(); day = day.AddDays(1)) {
      bool falls = false;
      for (const DateRecord& r : records) {
        Occurrence o;
        MatchOptions m;
        m.noYesterday = true;
        if (MatchDate(day, r, 0, m, o) && o.offset == 0) falls = true;
      }
      const bool occurs = next < occurrences.size() && occurrences[next].date == day;
      if (falls != occurs) return false;
      if (occurs) ++next;
      if (day == last_) break;
    }
    // An occurrence left over, such as a second one on the same day, is a difference too.
    return next == occurrences.size();
  }

  const EngineWords& words_;
  const ImportOptions& options_;
  const ZoneTable& zones_;
  ImportResult& result_;
  CalendarDate last_;
};

}  // namespace

void ImportICalendar(std::string_view bytes, const EngineWords& words, const ImportOptions& options,
                     ImportResult& result) {
  std::vector<Event> events;
  ZoneTable zones;
  ReadCalendar(ReadContentLines(bytes), events, zones, result);
  EventMapper mapper(words, options, zones, result);
  std::set<std::string> entries;
  for (const Event& e : events) {
    // Repeats of an exported entry count too, though they add no line. Events without their END
    // were taken out before and do not count.
    ++result.items;
    if (e.hasEntry) {
      // Our own export writes one event a day for some entries: the line is taken once.
      if (entries.insert(e.entry).second) mapper.Entry(e);
      continue;
    }
    // An event that changes one occurrence of another replaces that occurrence.
    std::vector<IcsTime> overridden;
    // The changed occurrence is an event of its own and is mapped by its own start. UIDs are
    // compared as written, and an empty one links nothing.
    if (!e.hasRecurrenceId) {
      for (const Event& other : events) {
        if (other.hasRecurrenceId && !other.uid.empty() && other.uid == e.uid) overridden.push_back(other.recurrenceId);
      }
    }
    mapper.Map(e, overridden);
  }
}

}  // namespace qv
