// iCalendar date-times and time zones.
#include "import/IcsTimes.h"

namespace qv {
namespace {

// Turns iCalendar date-time text into a day and a minute, and carries these through UTC seconds to
// the user's clock. ParseIcsTime fills an IcsTime, ZoneToUtc takes the offset from the observance
// that InForce picks out of the zone table, and UtcToUser adds the user's own offset. InForce
// relies on RecurrenceDays to expand the onset rules. The functions share no state, and the two
// public parsers write their output argument on success alone.
bool Number(std::string_view s, size_t at, size_t count, int& value) {
  if (at + count > s.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// A whole day (minute -1) counts from its midnight; 2 January 1970 at 01:30 gives 86400 + 90 * 60
// = 91800.
long long Seconds(const CalendarDate& date, int minute) {
  const long long days = CalendarDate::FromYmd(1970, 1, 1).DaysUntil(date);
  return days * 86400 + static_cast<long long>(minute < 0 ? 0 : minute) * 60;
}

bool NotAfter(const CalendarDate& d, int minute, const CalendarDate& date, int at) {
  const int days = d.DaysUntil(date);
  return days > 0 || (days == 0 && minute <= at);
}

// The observance in force at a local wall time: the one with the latest onset not after it.
const ZoneObservance* InForce(const std::vector<ZoneObservance>& zone, const IcsTime& time) {
  const ZoneObservance* best = nullptr;
  CalendarDate bestDay;
  int bestMinute = 0;
  const int at = time.minute < 0 ? 0 : time.minute;
  for (const ZoneObservance& o : zone) {
    std::vector<CalendarDate> onsets;
    if (o.hasRule) {
      // 800 days back is more than two years, so an onset that comes every year is found even when
      // this year's is still ahead.
      onsets = RecurrenceDays(o.rule, o.start.date, o.start.minute, time.date.AddDays(-800), time.date, 100000);
    }
    if (NotAfter(o.start.date, o.start.minute, time.date, at)) onsets.push_back(o.start.date);
    for (const IcsTime& d : o.dates) onsets.push_back(d.date);
    for (const CalendarDate& day : onsets) {
      // On the onset day itself the minute decides: with a start at 03:00, a time of 02:59 still
      // belongs to the earlier observance.
      if (!day.IsValid() || !NotAfter(day, o.start.minute, time.date, at)) continue;
      if (!best || NotAfter(bestDay, bestMinute, day, o.start.minute)) {
        best = &o;
        bestDay = day;
        bestMinute = o.start.minute;
      }
    }
  }
  return best;
}

}  // namespace

bool ParseIcsTime(const ContentLine& line, std::string_view v, IcsTime& out) {
  IcsTime t;
  int y, m, d;
  if (v.size() < 8 || !Number(v, 0, 4, y) || !Number(v, 4, 2, m) || !Number(v, 6, 2, d)) return false;
  t.date = CalendarDate::FromYmd(y, m, d);
  if (!t.date.IsValid()) return false;
  if (v.size() > 8) {
    int hh, mm, ss;
    if (v[8] != 'T' || !Number(v, 9, 2, hh) || !Number(v, 11, 2, mm) || !Number(v, 13, 2, ss)) return false;
    if (hh > 23 || mm > 59 || ss > 60) return false;
    // The digit checks above reach index 14, so at least 15 characters are present and substr
    // cannot throw.
    const std::string_view rest = v.substr(15);
    if (!(rest.empty() || rest == "Z")) return false;
    t.minute = hh * 60 + mm;
    t.utc = rest == "Z";
    if (!t.utc) t.zone = ParamValue(line, "TZID");
  }
  out = t;
  return true;
}

bool ParseUtcOffset(std::string_view text, int& minutes) {
  int hh, mm;
  if ((text.size() != 5 && text.size() != 7) || (text[0] != '+' && text[0] != '-') || !Number(text, 1, 2, hh) ||
      !Number(text, 3, 2, mm))
    return false;
  // The sign covers hours and minutes together: "-0530" gives -(5 * 60 + 30) = -330. The seconds
  // of the longer form are not read.
  minutes = (text[0] == '-' ? -1 : 1) * (hh * 60 + mm);
  return true;
}

bool ZoneToUtc(const ZoneTable& zones, const IcsTime& time, long long& utcSeconds) {
  const long long local = Seconds(time.date, time.minute);
  if (time.utc || time.zone.empty()) {
    // A floating time has no zone to look up, so its wall time is taken as UTC.
    utcSeconds = local;
    return true;
  }
  const auto found = zones.find(time.zone);
  if (found == zones.end() || found->second.empty()) return false;
  const ZoneObservance* o = InForce(found->second, time);
  // Before the first onset the zone keeps the offset its first observance changes from.
  const int offset = o ? o->offsetTo : found->second.front().offsetFrom;
  utcSeconds = local - static_cast<long long>(offset) * 60;
  return true;
}

void UtcToUser(long long utcSeconds, int userOffsetMinutes, CalendarDate& date, int& minute) {
  const long long local = utcSeconds + static_cast<long long>(userOffsetMinutes) * 60;
  long long days = local / 86400;
  long long rest = local % 86400;
  // Division truncates toward zero, so moments before 1970 need a borrow: -3600 becomes day -1
  // with 82800 seconds, 23:00 on 31 December 1969.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  date = CalendarDate::FromYmd(1970, 1, 1).AddDays(static_cast<int>(days));
  minute = static_cast<int>(rest / 60);
}

}  // namespace qv
