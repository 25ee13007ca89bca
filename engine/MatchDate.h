// Date matching: does an entry fall in the window from yesterday to its period ahead, and on
// which date; with the weekday rule and the two Easter computations it builds on.
#pragma once

#include "engine/CalendarDate.h"
#include "engine/DateRecord.h"

namespace qv {

// The date an entry falls on and its distance from today.
struct Occurrence {
  int day = 0;
  int weekday = 0;  // 1 = Sunday .. 7 = Saturday
  int month = 0;
  int year = 0;
  int offset = 0;    // days from today, -1 or more
  int thousand = 0;  // 0, or the multiple of 1000 days from the entry's full date to today
};

// The two settings matching reads.
struct MatchOptions {
  bool noYesterday = false;
  bool thousand = false;
};

// True when the rule falls within [yesterday, today + period]; out is filled then and left
// untouched otherwise.
bool MatchDate(const CalendarDate& today, const DateRule& rule, int period, const MatchOptions& options,
               Occurrence& out);

// Whether date satisfies the rule's weekday and week number (week 5 = the last one).
bool WeekdayRule(const CalendarDate& date, const DateRule& rule);

// Easter Sunday of the year: Western by the Gregorian computus, Orthodox by the Julian one
// moved 13 days into the Gregorian calendar (right for 1900 to 2099 only).
CalendarDate EasterDate(int year, EasterKind kind);

}  // namespace qv
