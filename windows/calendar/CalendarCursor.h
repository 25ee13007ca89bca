// The year calendar's day cursor for the keyboard: the arrows move it over the days as they are
// laid out (a column is a week, a row a weekday), Page Up and Page Down turn the year, Home goes
// to today; the year shown is the cursor's.
#pragma once

#include <vector>

#include "engine/CalendarDate.h"
#include "platform/Geometry.h"
#include "windows/calendar/CalendarLayout.h"

namespace qv {

enum class CalendarKey { Up, Down, Left, Right, PageUp, PageDown, Home };

// Where the cursor goes from cursor on key: Up and Down a day (the row above or below), Left
// and Right a week (the column beside), Page Up and Page Down the same day a year before or
// after (29 February to the 28th), Home today. A step past the calendar's first or last day
// stays where it is.
CalendarDate MoveCalendarCursor(CalendarDate cursor, CalendarKey key, CalendarDate today);

// The cursor's day in another year (the year buttons were used): the same day and month, 29
// February to the 28th; the ends of the range hold.
CalendarDate CalendarCursorInYear(CalendarDate cursor, int year);

// The box of the cursor's day among days, the laid-out days of the cursor's year; an empty box
// for a cursor that is not valid.
Rect CalendarCursorBox(const std::vector<CalendarDay>& days, CalendarDate cursor);

}  // namespace qv
