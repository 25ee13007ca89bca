// The calendar's day cursor: its moves over the laid-out days, across months and years, at the
// ends of the range, and its box.
#include "windows/calendar/CalendarCursor.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

CalendarDate Day(int y, int m, int d) { return CalendarDate::FromYmd(y, m, d); }

TEST(CalendarCursor, MovesByTheLayoutAndTurnsTheYearAtItsEnds) {
  const CalendarDate today = Day(2026, 12, 31);
  struct Case {
    CalendarDate from;
    CalendarKey key;
    CalendarDate expected;
  };
  const Case cases[] = {
      {Day(2026, 6, 10), CalendarKey::Down, Day(2026, 6, 11)},   // the row below: the next weekday
      {Day(2026, 6, 10), CalendarKey::Up, Day(2026, 6, 9)},      //
      {Day(2026, 6, 10), CalendarKey::Right, Day(2026, 6, 17)},  // the column beside: a week
      {Day(2026, 6, 3), CalendarKey::Left, Day(2026, 5, 27)},    // into the month before
      {Day(2026, 12, 31), CalendarKey::Down, Day(2027, 1, 1)},   // into the next year
      {Day(2027, 1, 3), CalendarKey::Left, Day(2026, 12, 27)},   // and back
      {Day(2028, 2, 29), CalendarKey::PageUp, Day(2027, 2, 28)},
      {Day(2028, 2, 29), CalendarKey::PageDown, Day(2029, 2, 28)},
      {Day(2026, 3, 15), CalendarKey::PageDown, Day(2027, 3, 15)},
      {Day(1999, 3, 15), CalendarKey::Home, today},
      {Day(9999, 12, 31), CalendarKey::Down, Day(9999, 12, 31)},  // the ends of the range hold
      {Day(9999, 12, 28), CalendarKey::Right, Day(9999, 12, 28)},
      {Day(9999, 6, 1), CalendarKey::PageDown, Day(9999, 6, 1)},
      {Day(100, 1, 1), CalendarKey::Up, Day(100, 1, 1)},
      {Day(100, 6, 1), CalendarKey::PageUp, Day(100, 6, 1)},
      {CalendarDate{}, CalendarKey::Down, today},  // no cursor yet: today
  };
  for (const Case& c : cases) {
    const CalendarDate moved = MoveCalendarCursor(c.from, c.key, today);
    EXPECT_TRUE(moved == c.expected) << c.from.Year() << "-" << c.from.Month() << "-" << c.from.Day() << " key "
                                     << static_cast<int>(c.key) << " gave " << moved.Year() << "-" << moved.Month()
                                     << "-" << moved.Day();
  }
}

TEST(CalendarCursor, TheBoxIsTheLaidOutDaysBox) {
  const std::vector<CalendarDay> days = LayOutYear(2026, {});
  const Rect box = CalendarCursorBox(days, Day(2026, 3, 8));
  const int k = CalendarDayAt(days, Point{box.left + 1, box.top + 1});
  ASSERT_GE(k, 0);
  EXPECT_EQ(days[static_cast<size_t>(k)].month, 3);
  EXPECT_EQ(days[static_cast<size_t>(k)].day, 8);
  EXPECT_EQ(CalendarCursorBox(days, CalendarDate{}), Rect{});
}

TEST(CalendarCursor, AYearButtonKeepsTheDayAndMonth) {
  EXPECT_TRUE(CalendarCursorInYear(Day(2028, 2, 29), 2029) == Day(2029, 2, 28));
  EXPECT_TRUE(CalendarCursorInYear(Day(2026, 7, 4), 2025) == Day(2025, 7, 4));
  EXPECT_TRUE(CalendarCursorInYear(Day(2026, 7, 4), 10000) == Day(9999, 7, 4));
}

}  // namespace
}  // namespace qv
