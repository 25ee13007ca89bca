// The day cursor's moves.
#include "windows/calendar/CalendarCursor.h"

#include <algorithm>

namespace qv {

// Steps a date by days or years and finds its box in a laid-out year. Year steps go through
// CalendarCursorInYear, which clamps the year; day steps that leave the range are dropped.
CalendarDate CalendarCursorInYear(CalendarDate cursor, int year) {
  if (!cursor.IsValid()) return cursor;
  year = std::clamp(year, kCalendarFirstYear, kCalendarLastYear);
  const int month = cursor.Month();
  // 29 February 2024 taken to 2023 becomes the 28th, and stays the 28th when taken back to 2024.
  return CalendarDate::FromYmd(year, month, std::min(cursor.Day(), CalendarDate::DaysInMonth(year, month)));
}

CalendarDate MoveCalendarCursor(CalendarDate cursor, CalendarKey key, CalendarDate today) {
  if (key == CalendarKey::Home || !cursor.IsValid()) return today;
  int step = 0;
  switch (key) {
    case CalendarKey::Up:
      step = -1;
      break;
    case CalendarKey::Down:
      step = 1;
      break;
    case CalendarKey::Left:
      step = -7;
      break;
    case CalendarKey::Right:
      step = 7;
      break;
    case CalendarKey::PageUp:
      return CalendarCursorInYear(cursor, cursor.Year() - 1);
    case CalendarKey::PageDown:
      return CalendarCursorInYear(cursor, cursor.Year() + 1);
    case CalendarKey::Home:
      break;
  }
  // Right from 28 December 9999 would land in year 10000, so the cursor stays on the 28th.
  const CalendarDate moved = cursor.AddDays(step);
  const bool inRange = moved.IsValid() && moved.Year() >= kCalendarFirstYear && moved.Year() <= kCalendarLastYear;
  return inRange ? moved : cursor;
}

Rect CalendarCursorBox(const std::vector<CalendarDay>& days, CalendarDate cursor) {
  if (!cursor.IsValid()) return Rect{};
  // The year is not compared, so days of another year would match too.
  for (const CalendarDay& day : days)
    if (day.month == cursor.Month() && day.day == cursor.Day()) return day.box;
  return Rect{};
}

}  // namespace qv
