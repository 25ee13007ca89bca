// Recurrence rules: each candidate day is tested against the rule's parts, period by period,
// which keeps BYSETPOS and COUNT exact without a general set algebra.
#include "import/Recurrence.h"

#include <algorithm>
#include <string>

namespace qv {
namespace {

// Reads an RRULE into a Recurrence and lists the days it gives. ParseRecurrence splits the text
// and passes the parts to ReadPart, which checks ranges and fills the fields. RecurrenceDays then
// walks from period to period (year, month, week or day), skips those InInterval rejects, tests
// the days of the others with PassesParts, applies BYSETPOS to the survivors and stops at COUNT,
// UNTIL, the last day or the limit. Days must be met in ascending order, since both the positions
// and the count depend on it.
bool ReadInt(std::string_view s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = negative ? -v : v;
  return true;
}

// The codes match CalendarDate::Weekday as used below, 1 for Sunday to 7 for Saturday; 0 means an
// unknown name, which the callers refuse.
int WeekdayCode(std::string_view s) {
  static const char* const kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  for (int k = 0; k < 7; ++k) {
    if (s == kDays[k]) return k + 1;
  }
  return 0;
}

// The range applies to the magnitude, so negative values pass and count from the end. Zero and
// empty items are refused, as in "1,,3".
bool ReadList(std::string_view s, std::vector<int>& out, int low, int high) {
  size_t from = 0;
  for (;;) {
    const size_t comma = s.find(',', from);
    int v = 0;
    // For the last item comma is npos, and substr cuts the oversized length to the end of the
    // text.
    if (!ReadInt(s.substr(from, comma - from), v)) return false;
    if (v == 0 || std::abs(v) < low || std::abs(v) > high) return false;
    out.push_back(v);
    if (comma == std::string_view::npos) return true;
    from = comma + 1;
  }
}

bool ReadUntil(std::string_view s, Recurrence& r) {
  int y, m, d;
  if (s.size() < 8 || !ReadInt(s.substr(0, 4), y) || !ReadInt(s.substr(4, 2), m) || !ReadInt(s.substr(6, 2), d))
    return false;
  r.until = CalendarDate::FromYmd(y, m, d);
  if (!r.until.IsValid()) return false;
  if (s.size() > 8) {
    int hh, mm;
    if (s.size() < 13 || s[8] != 'T' || !ReadInt(s.substr(9, 2), hh) || !ReadInt(s.substr(11, 2), mm)) return false;
    // The time is kept as a minute of the day: T2359 gives 23 * 60 + 59 = 1439. A plain date
    // leaves -1, which BeforeUntil takes as the whole day.
    r.untilMinute = hh * 60 + mm;
    r.untilUtc = s.back() == 'Z';
  }
  return true;
}

bool ReadPart(std::string_view name, std::string_view value, Recurrence& r) {
  if (name == "FREQ") {
    static const std::pair<const char*, Frequency> kFrequencies[] = {
        {"SECONDLY", Frequency::Secondly}, {"MINUTELY", Frequency::Minutely}, {"HOURLY", Frequency::Hourly},
        {"DAILY", Frequency::Daily},       {"WEEKLY", Frequency::Weekly},     {"MONTHLY", Frequency::Monthly},
        {"YEARLY", Frequency::Yearly}};
    for (const auto& [text, f] : kFrequencies) {
      if (value == text) r.frequency = f;
    }
    return r.frequency != Frequency::None;
  }
  if (name == "INTERVAL") return ReadInt(value, r.interval) && r.interval >= 1;
  if (name == "COUNT") return ReadInt(value, r.count) && r.count >= 1;
  if (name == "UNTIL") return ReadUntil(value, r);
  if (name == "WKST") return (r.weekStart = WeekdayCode(value)) != 0;
  if (name == "BYMONTH")
    return ReadList(value, r.byMonth, 1, 12) &&
           std::all_of(r.byMonth.begin(), r.byMonth.end(), [](int m) { return m > 0; });
  if (name == "BYMONTHDAY") return ReadList(value, r.byMonthDay, 1, 31);
  if (name == "BYSETPOS") return ReadList(value, r.bySetPos, 1, 366);
  if (name == "BYDAY") {
    size_t from = 0;
    for (;;) {
      const size_t comma = value.find(',', from);
      const std::string_view item = value.substr(from, comma - from);
      if (item.size() < 2) return false;
      ByDay b;
      // The weekday is the last two characters and the ordinal what precedes them: "-1SU" gives
      // weekday 1 and ordinal -1, while "MO" keeps ordinal 0, every Monday.
      b.weekday = WeekdayCode(item.substr(item.size() - 2));
      if (b.weekday == 0) return false;
      if (item.size() > 2 &&
          (!ReadInt(item.substr(0, item.size() - 2), b.ordinal) || b.ordinal == 0 || std::abs(b.ordinal) > 53))
        return false;
      r.byDay.push_back(b);
      if (comma == std::string_view::npos) return true;
      from = comma + 1;
    }
  }
  if (name == "BYHOUR" || name == "BYMINUTE" || name == "BYSECOND") {
    // The values are not parsed; the flag records that the rule had such a part, and the walk in
    // RecurrenceDays does not consult it.
    r.timeParts = true;
    return true;
  }
  if (name == "BYWEEKNO" || name == "BYYEARDAY") {
    r.otherParts = true;
    return true;
  }
  // Extension parts are skipped without effect, and an unknown standard name makes the whole rule
  // unreadable.
  return name.starts_with("X-");
}

// The n-th weekday of the span [first, first + length) counted as the ordinal says; true when
// day is it.
bool IsNthWeekday(const CalendarDate& day, const CalendarDate& first, int length, int ordinal) {
  const int index = first.DaysUntil(day);  // 0-based
  // The caller has already matched the weekday, so counting blocks of seven days is enough: index
  // 14 gives 14 / 7 + 1 = 3, the third.
  if (ordinal > 0) return index / 7 + 1 == ordinal;
  // From the end, in a month of 31 days, index 24 gives (31 - 1 - 24) / 7 + 1 = 1, so it is the
  // last such weekday and matches ordinal -1.
  return (length - 1 - index) / 7 + 1 == -ordinal;
}

// The period the day lies in for the rule's frequency: its first day and its length.
void PeriodOf(const Recurrence& r, const CalendarDate& day, CalendarDate& first, int& length) {
  switch (r.frequency) {
    case Frequency::Yearly:
      first = CalendarDate::FromYmd(day.Year(), 1, 1);
      length = CalendarDate::IsLeapYear(day.Year()) ? 366 : 365;
      break;
    case Frequency::Monthly:
      first = CalendarDate::FromYmd(day.Year(), day.Month(), 1);
      length = CalendarDate::DaysInMonth(day.Year(), day.Month());
      break;
    case Frequency::Weekly:
      // Steps back to the week start; adding 7 keeps the remainder from going negative. With
      // Monday (2) as week start, a Sunday (1) goes back (1 - 2 + 7) % 7 = 6 days.
      first = day.AddDays(-((day.Weekday() - r.weekStart + 7) % 7));
      length = 7;
      break;
    // Hourly and finer rules share the one-day period of daily ones, so the walk gives a day at
    // most once.
    default:
      first = day;
      length = 1;
  }
}

// Whether the day passes the rule's BY parts (and their defaults taken from start).
bool PassesParts(const Recurrence& r, const CalendarDate& start, const CalendarDate& day) {
  const bool haveMonth = !r.byMonth.empty(), haveMonthDay = !r.byMonthDay.empty(), haveDay = !r.byDay.empty();
  if (haveMonth && std::find(r.byMonth.begin(), r.byMonth.end(), day.Month()) == r.byMonth.end()) return false;
  const int length = CalendarDate::DaysInMonth(day.Year(), day.Month());
  if (haveMonthDay) {
    // A negative day counts back from the month's end: -1 in a month of 30 days is 30 + 1 - 1 =
    // 30.
    const bool found = std::any_of(r.byMonthDay.begin(), r.byMonthDay.end(),
                                   [&](int d) { return d > 0 ? d == day.Day() : length + 1 + d == day.Day(); });
    if (!found) return false;
  }
  if (haveDay) {
    const bool found = std::any_of(r.byDay.begin(), r.byDay.end(), [&](const ByDay& b) {
      if (b.weekday != day.Weekday()) return false;
      if (b.ordinal == 0) return true;
      // An ordinal counts within the month for a monthly rule or a yearly one with BYMONTH, else
      // within the year; a weekly or daily rule has none.
      if (r.frequency == Frequency::Monthly || (r.frequency == Frequency::Yearly && haveMonth)) {
        return IsNthWeekday(day, CalendarDate::FromYmd(day.Year(), day.Month(), 1), length, b.ordinal);
      }
      if (r.frequency == Frequency::Yearly) {
        return IsNthWeekday(day, CalendarDate::FromYmd(day.Year(), 1, 1),
                            CalendarDate::IsLeapYear(day.Year()) ? 366 : 365, b.ordinal);
      }
      return false;
    });
    if (!found) return false;
  }
  // The parts a rule leaves out are the start's own.
  switch (r.frequency) {
    case Frequency::Yearly:
      // BYMONTHDAY or BYDAY without BYMONTH opens the rule to all months, so the start's month
      // applies only when the three parts are all absent.
      if (!haveMonth && !haveMonthDay && !haveDay && day.Month() != start.Month()) return false;
      // A yearly rule started on 29 February gives days in leap years only, as no other date is
      // put in its place.
      if (!haveMonthDay && !haveDay && day.Day() != start.Day()) return false;
      return true;
    case Frequency::Monthly:
      // A start on the 31st likewise skips the shorter months.
      return haveMonthDay || haveDay || day.Day() == start.Day();
    case Frequency::Weekly:
      return haveDay || day.Weekday() == start.Weekday();
    default:
      return true;
  }
}

// Whether the period the day lies in is one the interval keeps.
bool InInterval(const Recurrence& r, const CalendarDate& start, const CalendarDate& day) {
  if (r.interval <= 1) return true;
  switch (r.frequency) {
    case Frequency::Yearly:
      return (day.Year() - start.Year()) % r.interval == 0;
    case Frequency::Monthly:
      return ((day.Year() - start.Year()) * 12 + day.Month() - start.Month()) % r.interval == 0;
    case Frequency::Weekly: {
      CalendarDate a, b;
      int length = 0;
      // Weeks are compared by their first days, not by the raw distance. From a Friday to the next
      // Tuesday is 4 days, and 4 / 7 would call it the same week; with Monday weeks the first days
      // lie 7 apart, which gives 1.
      PeriodOf(r, start, a, length);
      PeriodOf(r, day, b, length);
      return a.DaysUntil(b) / 7 % r.interval == 0;
    }
    default:
      return start.DaysUntil(day) % r.interval == 0;
  }
}

// UNTIL is inclusive. The time of day matters only on the last day itself, and only when both the
// rule and the event have one.
bool BeforeUntil(const Recurrence& r, const CalendarDate& day, int startMinute) {
  if (!r.until.IsValid()) return true;
  const int d = day.DaysUntil(r.until);
  if (d != 0) return d > 0;
  return r.untilMinute < 0 || startMinute < 0 || startMinute <= r.untilMinute;
}

}  // namespace

bool ParseRecurrence(std::string_view text, Recurrence& out) {
  Recurrence r;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t semicolon = text.find(';', from);
    const std::string_view part = text.substr(from, semicolon - from);
    // Empty parts are tolerated, so a trailing semicolon does no harm; a text of nothing else
    // fails below for want of FREQ.
    if (!part.empty()) {
      const size_t equals = part.find('=');
      if (equals == std::string_view::npos) return false;
      std::string name(part.substr(0, equals)), value(part.substr(equals + 1));
      for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      for (char& c : value) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      if (!ReadPart(name, value, r)) return false;
    }
    if (semicolon == std::string_view::npos) break;
    from = semicolon + 1;
  }
  if (r.frequency == Frequency::None) return false;
  // Assigned only after the whole rule has been read, so a failed parse leaves the caller's rule
  // as it was.
  out = r;
  return true;
}

std::vector<CalendarDate> RecurrenceDays(const Recurrence& r, const CalendarDate& start, int startMinute,
                                         const CalendarDate& from, const CalendarDate& last, size_t limit) {
  std::vector<CalendarDate> days;
  if (!start.IsValid() || !last.IsValid() || limit == 0) return days;
  int counted = 0;
  std::vector<CalendarDate> period;
  CalendarDate periodFirst;
  int periodLength = 0;
  // Days before the range are counted though not returned. A rule with COUNT=5 whose first three
  // days lie before from therefore yields at most two.
  const auto take = [&](const CalendarDate& day) {
    ++counted;
    if (from.DaysUntil(day) >= 0 && day.DaysUntil(last) >= 0) days.push_back(day);
  };
  // The start is the first occurrence, whatever the rule says of it.
  take(start);
  // Without a COUNT nothing before the range matters: the interval is reckoned from the start
  // whatever period the walk begins in.
  CalendarDate day = start;
  if (r.count == 0 && from.IsValid() && start.DaysUntil(from) > 0) day = from;
  for (;;) {
    // The day may lie in the middle of its period after the jump to from. Going back to the first
    // day gives BYSETPOS the full set to count in.
    PeriodOf(r, day, periodFirst, periodLength);
    period.clear();
    if (InInterval(r, start, day)) {
      for (int i = 0; i < periodLength; ++i) {
        const CalendarDate d = periodFirst.AddDays(i);
        if (d.IsValid() && PassesParts(r, start, d)) period.push_back(d);
      }
      if (!r.bySetPos.empty()) {
        std::vector<CalendarDate> chosen;
        const int n = static_cast<int>(period.size());
        for (int k = 0; k < n; ++k) {
          // Positions are 1-based from the front and -1 is the last: with 22 days in the period, 1
          // keeps k = 0 and -1 keeps k = 21.
          const bool keep =
              std::any_of(r.bySetPos.begin(), r.bySetPos.end(), [&](int p) { return p > 0 ? p - 1 == k : n + p == k; });
          if (keep) chosen.push_back(period[k]);
        }
        period.swap(chosen);
      }
    }
    for (const CalendarDate& d : period) {
      // Days before the start are dropped only now, after BYSETPOS, because they hold positions in
      // their period. The start itself was taken before the loop and must not be counted twice.
      if (start.DaysUntil(d) <= 0) continue;
      // Days come in ascending order, so the first one past UNTIL or COUNT ends the whole walk.
      if (!BeforeUntil(r, d, startMinute) || (r.count > 0 && counted >= r.count)) return days;
      if (d.DaysUntil(last) < 0 || days.size() >= limit) return days;
      take(d);
    }
    const CalendarDate next = periodFirst.AddDays(periodLength);
    // Also ends a rule that matches no day at all, such as BYMONTH=2 with BYMONTHDAY=30, which
    // would never reach the checks in the loop above.
    if (!next.IsValid() || next.DaysUntil(last) < 0 || days.size() >= limit) return days;
    if (r.until.IsValid() && r.until.DaysUntil(next) > 0) return days;
    day = next;
  }
}

}  // namespace qv
