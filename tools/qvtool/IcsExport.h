// The export of date and event files to an iCalendar file: every day of a range is composed as
// the pane would show it, and each entry's today lines become events, one repeating event where
// a recurrence rule gives exactly the same days and the same text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/CalendarDate.h"
#include "engine/DateFileEntry.h"
#include "engine/EngineWords.h"

namespace qv {
class FileSystem;
}

namespace qv::tool {

// One day on which an entry falls today, with the text the pane shows after the today word.
struct IcsOccurrence {
  CalendarDate day;
  std::string summary;  // Windows-1251, links as their shown text
  std::string url;      // the first link's target (Windows-1251), if the line has a link
};

// One entry line of a file and the days of the range it falls on.
struct IcsEntry {
  std::string path;
  int file = 0;          // the file's place in the list exported
  int offset = 0;        // of the line in its file
  std::string lineText;  // the line as written
  std::vector<IcsOccurrence> occurrences;
};

struct IcsRange {
  CalendarDate from;
  int days = 0;
  bool thousand = false;  // announce thousand-day anniversaries, as the setting does
};

// Composes each day of the range from the files of list and collects every today line by the
// entry it came from, in the order of their first day. Each file is read once; progress, when
// given, is told before each day how many of how many days are done.
std::vector<IcsEntry> CollectTodayLines(const EngineWords& words, FileSystem& files, std::vector<DateFileEntry>& list,
                                        const IcsRange& range,
                                        const std::function<void(int done, int total)>& progress = {});

// The recurrence rule (RFC 5545 RRULE without UNTIL) that gives exactly the days the entry line
// describes, or an empty text when the line's days or text change in ways a rule cannot say
// (Easter, a year, 29 February, a day together with a week number).
std::string RecurrenceRule(const std::string& lineText, const EngineWords& words);

struct IcsCalendar {
  std::string name;   // X-WR-CALNAME, Windows-1251; empty: none
  std::string stamp;  // DTSTAMP, a UTC date-time YYYYMMDDTHHMMSSZ
};

// The whole calendar, UTF-8 with CR LF line ends and folded lines.
std::string WriteCalendar(const std::vector<IcsEntry>& entries, const EngineWords& words, const IcsRange& range,
                          const IcsCalendar& calendar);

}  // namespace qv::tool
