// Date-times of iCalendar files and the time zones a file describes (VTIMEZONE), and their
// conversion to the user's own clock.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CalendarDate.h"
#include "import/ContentLines.h"
#include "import/Recurrence.h"

namespace qv {

struct IcsTime {
  CalendarDate date;
  int minute = -1;  // of the day; -1 for a whole day
  bool utc = false;
  std::string zone;  // TZID; empty: floating (or UTC)
};

// A DATE or DATE-TIME value with the line's TZID; false when it is neither.
bool ParseIcsTime(const ContentLine& line, std::string_view value, IcsTime& out);

// One STANDARD or DAYLIGHT part of a VTIMEZONE.
struct ZoneObservance {
  IcsTime start;
  int offsetTo = 0;  // minutes ahead of UTC
  int offsetFrom = 0;
  bool hasRule = false;
  Recurrence rule;
  std::vector<IcsTime> dates;  // RDATE
};

using ZoneTable = std::map<std::string, std::vector<ZoneObservance>>;

// "+0300", "-0530", "+023000": minutes ahead of UTC.
bool ParseUtcOffset(std::string_view text, int& minutes);

// Seconds since 1970 (UTC) of a local wall time in the zone; false for a zone the table lacks.
bool ZoneToUtc(const ZoneTable& zones, const IcsTime& time, long long& utcSeconds);

// A moment as the user's calendar day and minute.
void UtcToUser(long long utcSeconds, int userOffsetMinutes, CalendarDate& date, int& minute);

}  // namespace qv
