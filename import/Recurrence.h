// iCalendar recurrence rules (RRULE) on days: reading one, and the days it gives.
#pragma once

#include <string_view>
#include <vector>

#include "engine/CalendarDate.h"

namespace qv {

enum class Frequency { None, Secondly, Minutely, Hourly, Daily, Weekly, Monthly, Yearly };

struct ByDay {
  int weekday = 0;  // 1 = Sunday .. 7 = Saturday
  int ordinal = 0;  // 0 = every one; 1, 2, ... from the start; -1, -2, ... from the end
};

struct Recurrence {
  Frequency frequency = Frequency::None;
  int interval = 1;
  int count = 0;          // 0 = no COUNT
  CalendarDate until;     // invalid = no UNTIL; the day in the event's own time
  int untilMinute = -1;   // the time of day of UNTIL, -1 for a date
  bool untilUtc = false;  // UNTIL given in UTC ("Z")
  int weekStart = 2;      // WKST, Monday by default
  std::vector<int> byMonth, byMonthDay, bySetPos;
  std::vector<ByDay> byDay;
  bool timeParts = false;   // BYHOUR, BYMINUTE or BYSECOND: several times a day
  bool otherParts = false;  // BYWEEKNO or BYYEARDAY, which no line of ours says
};

// False for a rule that cannot be read (no FREQ, a part out of range).
bool ParseRecurrence(std::string_view text, Recurrence& out);

// The days of the rule from `from` up to and including last, by the rule's own counting from
// start (so COUNT and INTERVAL hold); start itself is the first occurrence. UNTIL is compared
// by day and, for timed rules, by startMinute. At most `limit` days are returned.
std::vector<CalendarDate> RecurrenceDays(const Recurrence& rule, const CalendarDate& start, int startMinute,
                                         const CalendarDate& from, const CalendarDate& last, size_t limit);

}  // namespace qv
