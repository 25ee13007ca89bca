// The export of date and event files to an iCalendar file: every day of a range is composed as
// the pane would show it, and each entry's today lines become events, one repeating event where
// a recurrence rule gives exactly the same days and the same text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CalendarDate.h"
#include "engine/DateFileEntry.h"
#include "engine/EngineWords.h"

namespace qv {
class FileSystem;
}

namespace qv::tool {

// What the pane shows of an entry after the today word on one of its days.
struct IcsText {
  std::string summary;  // Windows-1251, links as their shown text
  std::string url;      // the first link's target (Windows-1251), if the line has a link
  bool operator==(const IcsText&) const = default;
};

// One day of the range on which an entry falls today.
struct IcsDay {
  int day = 0;   // days from the range's first
  int text = 0;  // the index of the day's text in the entry's texts
};

// One entry line of a file and the days of the range it falls on. Most entries show the same
// text on every day, and a long export holds millions of days: each text is kept once.
struct IcsEntry {
  std::string path;
  int file = 0;          // the file's place in the list exported
  int offset = 0;        // of the line in its file
  std::string lineText;  // the line as written
  std::vector<IcsText> texts;
  std::vector<IcsDay> days;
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

// Where the calendar's text goes, a piece at a time; false when it could not be written.
using CalendarSink = std::function<bool(std::string_view piece)>;

// The whole calendar, UTF-8 with CR LF line ends and folded lines, handed to write in pieces of
// about a mebibyte, so that a long export is never held whole; false once a write failed.
bool WriteCalendar(const std::vector<IcsEntry>& entries, const EngineWords& words, const IcsRange& range,
                   const IcsCalendar& calendar, const CalendarSink& write);

}  // namespace qv::tool
