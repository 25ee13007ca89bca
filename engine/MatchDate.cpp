// Date matching by the shape of the record: a yearly date, a monthly date, a weekday of a
// given month, or a weekday of every month or week.
#include "engine/MatchDate.h"

#include <algorithm>
#include <optional>

namespace qv {
namespace {

int Mod(int a, int b) {
  int r = a % b;
  return r < 0 ? r + b : r;
}

// The first day of (year, month) that falls on weekday (1 = Sunday).
CalendarDate FirstWeekdayOfMonth(int year, int month, int weekday) {
  CalendarDate first = CalendarDate::FromYmd(year, month, 1);
  if (!first.IsValid()) return first;
  return first.AddDays(Mod(weekday - first.Weekday(), 7));
}

bool SameMonth(const CalendarDate& a, int year, int month) {
  return a.IsValid() && a.Year() == year && a.Month() == month;
}

// The week'th weekday of the month counted from f, its first such day; week 5 (or a rank the
// month lacks) gives the last one. Counted in days of the month, so that the last week of
// December 9999 needs no day after the calendar's end.
CalendarDate RankedWeekday(const CalendarDate& f, int week, int year, int month) {
  int day = f.Day() + 7 * (week - 1);
  if (day > CalendarDate::DaysInMonth(year, month)) day -= 7;
  return CalendarDate::FromYmd(year, month, day);
}

// The first day from `from` on that is Easter Sunday plus offset, or an invalid date when the
// calendar ends first. A year's candidate lies within May of that year plus the offset, so the
// search starts as many years before or after from's year as the offset spans: a large positive
// offset reaches from the Easter of a year or more ago, a large negative one from years ahead.
// Easter days of successive years only grow, so the first candidate found is the earliest.
CalendarDate NextEasterDay(const CalendarDate& from, EasterKind kind, int offset) {
  long long first = from.Year();
  if (offset < 0) first = std::max(first, first - static_cast<long long>(offset) / 366 - 1);
  if (offset > 0) first = std::max(100LL, first - static_cast<long long>(offset) / 365 - 1);
  for (long long y = first; y <= 9999; ++y) {
    const CalendarDate t = EasterDate(static_cast<int>(y), kind).AddDays(offset);
    if (t.IsValid() && from.DaysUntil(t) >= 0) return t;
    if (!t.IsValid() && offset > 0) break;  // past the calendar's end, and later years more so
  }
  return CalendarDate();
}

// A monthly weekday rule that no day of any month can satisfy: the rank of a day within its
// month is fixed by the day number, and only days from the 22nd can be a month's last.
bool WeekdayRuleImpossible(const DateRule& r) {
  if (r.weekday <= 0 || r.week <= 0) return false;
  const int rank = (r.day - 1) / 7 + 1;
  if (r.week < 5) return r.week != rank;
  return r.day < 22;
}

// The months searched for a monthly date: longer than the 400-year cycle of the calendar, so
// that any rule that can hold is found first.
constexpr int kMonthSearchLimit = 4801;

}  // namespace

bool WeekdayRule(const CalendarDate& t, const DateRule& r) {
  if (r.weekday <= 0) return true;
  if (t.Weekday() != r.weekday) return false;
  if (r.week <= 0) return true;
  const int k = (t.Day() - 1) / 7 + 1;
  if (r.week < 5) return r.week == k;
  return k == 5 || t.Day() + 7 > CalendarDate::DaysInMonth(t.Year(), t.Month());
}

CalendarDate EasterDate(int y, EasterKind kind) {
  if (kind == EasterKind::Western) {
    const int g = Mod(y, 19);
    const int c = y / 100;
    const int q = c / 4;
    const int r = (8 * c + 13) / 25;
    const int m = Mod(c - r - q + 15, 30);
    int d = Mod(19 * g + m, 30);
    d = d - (d + g / 11) / 29;
    const int n = Mod(c - q + 4, 7);
    const int e = Mod(n + 6 * d + 4 * Mod(y, 7) + 2 * Mod(y, 4), 7);
    const int x = d + e;
    return 22 + x <= 31 ? CalendarDate::FromYmd(y, 3, 22 + x) : CalendarDate::FromYmd(y, 4, x - 9);
  }
  if (kind == EasterKind::Orthodox) {
    const int d = Mod(19 * Mod(y, 19) + 15, 30);
    const int e = Mod(2 * Mod(y, 4) + 4 * Mod(y, 7) - d + 34, 7);
    const int x = d + e + 21;
    return CalendarDate::FromYmd(y, x / 31 + 3, x % 31 + 1).AddDays(13);
  }
  return CalendarDate();
}

namespace {

// The days a search starts from.
struct SearchDays {
  CalendarDate today;
  CalendarDate yesterday;
  CalendarDate start;  // yesterday, or today on the calendar's first day
  int year;            // today's
};

// What an entry's shape gives: the day it next falls on from yesterday (perhaps invalid, and
// then no day), and for a yearly date with a year the thousand-day count due today.
struct Candidate {
  CalendarDate date;
  int thousand = 0;
  bool yearlyDateFound = true;
};

std::optional<Candidate> EasterCandidate(const SearchDays& s, const DateRule& r) {
  // The date itself is the candidate. Taken through the yearly rule as (day, month) of this
  // year, next year's Easter would be rejected as lying in a later year whenever its day
  // comes later in the year than today, though it may be within a long period.
  const CalendarDate t = NextEasterDay(s.start, r.easter, r.easterOffset);
  if (!t.IsValid()) return std::nullopt;
  return Candidate{t};
}

std::optional<Candidate> YearlyCandidate(const SearchDays& s, const DateRule& r, const MatchOptions& options) {
  Candidate c;
  if (options.thousand && r.year > 0) {
    const int n = CalendarDate::FromYmd(r.year, r.month, r.day).DaysUntil(s.today);
    if (n > 0 && n % 1000 == 0) c.thousand = n;
  }
  CalendarDate t = CalendarDate::FromYmd(s.year, r.month, r.day);
  if (!t.IsValid()) {
    if (r.month != 2 || r.day != 29) return std::nullopt;
    t = CalendarDate::FromYmd(s.year, 2, 28);
  }
  const CalendarDate& yesterday = s.yesterday;
  if (yesterday.IsValid() && yesterday.Year() != s.year && yesterday.Month() == r.month && yesterday.Day() == r.day) {
    t = yesterday;  // 1 January: 31 December is yesterday's, not a year ahead
  } else if (s.today.DaysUntil(t) < -1) {
    t = CalendarDate::FromYmd(s.year + 1, r.month, r.day);
  }
  if (!t.IsValid()) {
    // No yearly date until next year has one (29 February): a thousand-day count due today
    // is still announced.
    if (c.thousand == 0) return std::nullopt;
    t = s.today;
    c.yearlyDateFound = false;
  } else if (!WeekdayRule(t, r)) {
    return std::nullopt;
  }
  c.date = t;
  return c;
}

std::optional<Candidate> MonthlyCandidate(const SearchDays& s, const DateRule& r, int period) {
  // The first month from yesterday's on whose day is within reach.
  if (WeekdayRuleImpossible(r)) return std::nullopt;
  int y = s.year;
  int m = s.today.Month();
  if (s.yesterday.Day() == r.day) {
    y = s.yesterday.Year();
    m = s.yesterday.Month();
  } else if (r.day < s.today.Day()) {
    if (++m > 12) m = 1, ++y;
  }
  for (int i = 0; i < kMonthSearchLimit; ++i) {
    if (y > 9999) return std::nullopt;
    const CalendarDate t = CalendarDate::FromYmd(y, m, r.day);
    if (t.IsValid() && (s.today.DaysUntil(t) >= period || WeekdayRule(t, r))) {
      if (!WeekdayRule(t, r)) return std::nullopt;
      return Candidate{t};
    }
    if (++m > 12) m = 1, ++y;
  }
  return std::nullopt;
}

std::optional<Candidate> WeekdayOfMonthCandidate(const SearchDays& s, const DateRule& r) {
  // This year's or next year's; on 1 January, last year's December first.
  if (r.weekday < 1) return std::nullopt;
  for (int k = 0; k < 2; ++k) {
    const int y = s.start.Year() + k;
    const CalendarDate f = FirstWeekdayOfMonth(y, r.month, r.weekday);
    if (!f.IsValid()) return std::nullopt;
    CalendarDate t = f;
    if (r.week > 0) {
      t = RankedWeekday(f, r.week, y, r.month);
    } else {
      while (s.today.DaysUntil(t) < -1 && SameMonth(t.AddDays(7), y, r.month)) t = t.AddDays(7);
    }
    if (s.today.DaysUntil(t) >= -1) return Candidate{t};
  }
  return std::nullopt;
}

std::optional<Candidate> WeekdayCandidate(const SearchDays& s, const DateRule& r) {
  // Of every month, or of every week. The search starts at yesterday's month, so that on the
  // first of a month yesterday's weekday is still seen.
  if (r.weekday < 1) return std::nullopt;
  int y = s.start.Year();
  int m = s.start.Month();
  for (int i = 0; i < 3; ++i) {
    const CalendarDate f = FirstWeekdayOfMonth(y, m, r.weekday);
    if (!f.IsValid()) return std::nullopt;
    CalendarDate t = f;
    if (r.week > 0) {
      t = RankedWeekday(f, r.week, y, m);
    } else {
      while (s.today.DaysUntil(t) < -1) t = t.AddDays(7);
    }
    if (s.today.DaysUntil(t) >= -1) return Candidate{t};
    if (++m > 12) m = 1, ++y;
  }
  return std::nullopt;
}

// The candidate of the rule's shape: an Easter rule, a yearly date, a monthly date, a weekday
// of a given month, or a weekday of every month or week.
std::optional<Candidate> NextCandidate(const SearchDays& s, const DateRule& r, int period,
                                       const MatchOptions& options) {
  if (r.easter != EasterKind::None) return EasterCandidate(s, r);
  if (r.day > 0 && r.month > 0) return YearlyCandidate(s, r, options);
  if (r.day > 0) return MonthlyCandidate(s, r, period);
  if (r.month > 0) return WeekdayOfMonthCandidate(s, r);
  return WeekdayCandidate(s, r);
}

// The occurrence of a candidate day, when it lies in the window.
bool OccurrenceInWindow(const SearchDays& s, const DateRule& r, const Candidate& c, int period,
                        const MatchOptions& options, Occurrence& out) {
  const CalendarDate& t = c.date;
  Occurrence o;
  o.day = t.Day();
  o.weekday = t.Weekday();
  o.month = t.Month();
  o.year = t.Year();
  o.offset = s.today.DaysUntil(t);
  o.thousand = c.thousand;
  if (o.thousand != 0) {
    if (o.offset != 0 || !c.yearlyDateFound)
      o.offset = 0;
    else
      o.thousand = 0;
  }
  if (r.year > o.year) return false;
  if (o.offset == -1 && (options.noYesterday || period == 0)) return false;
  if (o.offset > period) return false;
  out = o;
  return true;
}

}  // namespace

bool MatchDate(const CalendarDate& today, const DateRule& rule, int period, const MatchOptions& options,
               Occurrence& out) {
  if (!today.IsValid()) return false;
  if (rule.day > 31 || rule.month > 12 || rule.weekday > 7 || rule.week > 5) return false;
  const CalendarDate yesterday = today.AddDays(-1);
  const SearchDays days{today, yesterday, yesterday.IsValid() ? yesterday : today, today.Year()};
  const std::optional<Candidate> candidate = NextCandidate(days, rule, period, options);
  if (!candidate || !candidate->date.IsValid()) return false;
  return OccurrenceInWindow(days, rule, *candidate, period, options, out);
}

}  // namespace qv
