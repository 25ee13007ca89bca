// Date matching by the shape of the record: a yearly date, a monthly date, a weekday of a
// given month, or a weekday of every month or week.
#include "engine/MatchDate.h"

#include <algorithm>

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
bool WeekdayRuleImpossible(const DateRecord& r) {
  if (r.weekday <= 0 || r.week <= 0) return false;
  const int rank = (r.day - 1) / 7 + 1;
  if (r.week < 5) return r.week != rank;
  return r.day < 22;
}

// The months searched for a monthly date: longer than the 400-year cycle of the calendar, so
// that any rule that can hold is found first.
constexpr int kMonthSearchLimit = 4801;

}  // namespace

bool WeekdayRule(const CalendarDate& t, const DateRecord& r) {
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

bool MatchDate(const CalendarDate& today, const DateRecord& record, int period, const MatchOptions& options,
               Occurrence& out) {
  if (!today.IsValid()) return false;
  const CalendarDate yesterday = today.AddDays(-1);
  // The search for an occurrence starts at yesterday, or at today on the calendar's first day.
  const CalendarDate searchStart = yesterday.IsValid() ? yesterday : today;
  const int year = today.Year();

  const DateRecord& r = record;
  if (r.day > 31 || r.month > 12 || r.weekday > 7 || r.week > 5) return false;

  CalendarDate t;
  int thousand = 0;
  bool yearlyDateFound = true;
  if (r.easter != EasterKind::None) {
    // The date itself is the candidate. Taken through the yearly rule as (day, month) of this
    // year, next year's Easter would be rejected as lying in a later year whenever its day
    // comes later in the year than today, though it may be within a long period.
    t = NextEasterDay(searchStart, r.easter, r.easterOffset);
    if (!t.IsValid()) return false;
  } else if (r.day > 0 && r.month > 0) {
    // A yearly date.
    if (options.thousand && r.year > 0) {
      const int n = CalendarDate::FromYmd(r.year, r.month, r.day).DaysUntil(today);
      if (n > 0 && n % 1000 == 0) thousand = n;
    }
    t = CalendarDate::FromYmd(year, r.month, r.day);
    if (!t.IsValid()) {
      if (r.month != 2 || r.day != 29) return false;
      t = CalendarDate::FromYmd(year, 2, 28);
    }
    if (yesterday.IsValid() && yesterday.Year() != year && yesterday.Month() == r.month && yesterday.Day() == r.day) {
      t = yesterday;  // 1 January: 31 December is yesterday's, not a year ahead
    } else if (today.DaysUntil(t) < -1) {
      t = CalendarDate::FromYmd(year + 1, r.month, r.day);
    }
    if (!t.IsValid()) {
      // No yearly date until next year has one (29 February): a thousand-day count due today
      // is still announced.
      if (thousand == 0) return false;
      t = today;
      yearlyDateFound = false;
    } else if (!WeekdayRule(t, r)) {
      return false;
    }
  } else if (r.day > 0) {
    // A monthly date: the first month from yesterday's on whose day is within reach.
    if (WeekdayRuleImpossible(r)) return false;
    int y = year;
    int m = today.Month();
    if (yesterday.Day() == r.day) {
      y = yesterday.Year();
      m = yesterday.Month();
    } else if (r.day < today.Day()) {
      if (++m > 12) m = 1, ++y;
    }
    bool found = false;
    for (int i = 0; i < kMonthSearchLimit; ++i) {
      if (y > 9999) return false;
      t = CalendarDate::FromYmd(y, m, r.day);
      if (t.IsValid() && (today.DaysUntil(t) >= period || WeekdayRule(t, r))) {
        found = true;
        break;
      }
      if (++m > 12) m = 1, ++y;
    }
    if (!found || !WeekdayRule(t, r)) return false;
  } else if (r.month > 0) {
    // A weekday of the given month, this year's or next year's; on 1 January, last year's
    // December first.
    if (r.weekday < 1) return false;
    bool found = false;
    for (int s = 0; s < 2 && !found; ++s) {
      const int y = searchStart.Year() + s;
      const CalendarDate f = FirstWeekdayOfMonth(y, r.month, r.weekday);
      if (!f.IsValid()) return false;
      if (r.week > 0) {
        t = RankedWeekday(f, r.week, y, r.month);
      } else {
        t = f;
        while (today.DaysUntil(t) < -1 && SameMonth(t.AddDays(7), y, r.month)) t = t.AddDays(7);
      }
      found = today.DaysUntil(t) >= -1;
    }
    if (!found) return false;
  } else {
    // A weekday of every month, or of every week. The search starts at yesterday's month, so
    // that on the first of a month yesterday's weekday is still seen.
    if (r.weekday < 1) return false;
    int y = searchStart.Year();
    int m = searchStart.Month();
    bool found = false;
    for (int i = 0; i < 3 && !found; ++i) {
      const CalendarDate f = FirstWeekdayOfMonth(y, m, r.weekday);
      if (!f.IsValid()) return false;
      if (r.week > 0) {
        t = RankedWeekday(f, r.week, y, m);
      } else {
        t = f;
        while (today.DaysUntil(t) < -1) t = t.AddDays(7);
      }
      found = today.DaysUntil(t) >= -1;
      if (++m > 12) m = 1, ++y;
    }
    if (!found) return false;
  }

  if (!t.IsValid()) return false;
  Occurrence o;
  o.day = t.Day();
  o.weekday = t.Weekday();
  o.month = t.Month();
  o.year = t.Year();
  o.offset = today.DaysUntil(t);
  o.thousand = thousand;
  if (o.thousand != 0) {
    if (o.offset != 0 || !yearlyDateFound)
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

}  // namespace qv
