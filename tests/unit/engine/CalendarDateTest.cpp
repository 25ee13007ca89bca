// The day count: the range of years, invalid dates, weekdays and differences.
#include <gtest/gtest.h>

#include "engine/CalendarDate.h"

namespace qv {
namespace {

// Checks CalendarDate's arithmetic: which dates exist, how weekdays are numbered, and that adding
// days and counting the days between dates agree. Valid years run from 100 to 9999, and the last
// test walks through that whole range one day at a time.
TEST(CalendarDate, InvalidDatesAndTheRange) {
  // Two-digit years are not expanded: 99 and 70 simply lie below the first year.
  struct Row {
    int y, m, d;
    bool valid;
  } rows[] = {
      {2001, 11, 10, true}, {2001, 4, 31, false}, {2001, 2, 29, false}, {2000, 2, 29, true},  {1900, 2, 29, false},
      {2004, 2, 29, true},  {99, 12, 31, false},  {100, 1, 1, true},    {9999, 12, 31, true}, {10000, 1, 1, false},
      {70, 3, 15, false},   {2001, 13, 1, false}, {2001, 0, 1, false},  {2001, 1, 0, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CalendarDate::FromYmd(r.y, r.m, r.d).IsValid(), r.valid) << r.y << "-" << r.m << "-" << r.d;
  }
  // Stepping over either end gives an invalid date, which the walk in the last test needs in order
  // to stop.
  EXPECT_FALSE(CalendarDate::FromYmd(9999, 12, 31).AddDays(1).IsValid());
  EXPECT_FALSE(CalendarDate::FromYmd(100, 1, 1).AddDays(-1).IsValid());
}

// Weekdays count from Sunday as 1 to Saturday as 7.
TEST(CalendarDate, WeekdaysAndDifferences) {
  const CalendarDate day = CalendarDate::FromYmd(2001, 11, 10);
  EXPECT_EQ(day.Weekday(), 7);                                 // Saturday
  EXPECT_EQ(CalendarDate::FromYmd(2001, 10, 1).Weekday(), 2);  // Monday
  EXPECT_EQ(CalendarDate::FromYmd(1970, 1, 1).Weekday(), 5);   // Thursday
  EXPECT_EQ(CalendarDate::FromYmd(100, 1, 1).Weekday(), 6);    // Friday
  EXPECT_EQ(CalendarDate::FromYmd(1990, 3, 15).DaysUntil(CalendarDate::FromYmd(2001, 2, 25)), 4000);
  // An invalid date on either side gives 0, so 0 alone doesn't prove two dates equal.
  EXPECT_EQ(day.DaysUntil(CalendarDate()), 0);
  EXPECT_EQ(CalendarDate().DaysUntil(day), 0);
  const CalendarDate later = day.AddDays(51);
  EXPECT_EQ(later.Year(), 2001);
  EXPECT_EQ(later.Month(), 12);
  EXPECT_EQ(later.Day(), 31);
  // Steps that stay in the month and steps that leave it, from a date whose fields are known.
  const struct {
    int days, year, month, day;
  } steps[] = {{-9, 2001, 11, 1}, {-10, 2001, 10, 31}, {18, 2001, 11, 28}, {19, 2001, 11, 29},
               {21, 2001, 12, 1}, {-7, 2001, 11, 3},   {0, 2001, 11, 10}};
  for (const auto& s : steps) {
    const CalendarDate d = day.AddDays(s.days);
    // Packs the date into one number, such as 20011031, to compare all three fields at once.
    EXPECT_EQ(d.Year() * 10000 + d.Month() * 100 + d.Day(), s.year * 10000 + s.month * 100 + s.day) << s.days;
    EXPECT_EQ(day.DaysUntil(d), s.days);
  }
}

TEST(CalendarDate, EveryDayOfTheRangeRoundTrips) {
  CalendarDate d = CalendarDate::FromYmd(100, 1, 1);
  int count = 0;
  int weekday = d.Weekday();
  while (d.IsValid()) {
    const CalendarDate again = CalendarDate::FromYmd(d.Year(), d.Month(), d.Day());
    ASSERT_TRUE(again == d) << d.Year() << "-" << d.Month() << "-" << d.Day();
    ASSERT_EQ(d.Weekday(), weekday);
    // Saturday wraps to Sunday: 7 % 7 + 1 is 1.
    weekday = weekday % 7 + 1;
    d = d.AddDays(1);
    ++count;
  }
  // The difference leaves out one end day, while the loop counted both.
  EXPECT_EQ(count, CalendarDate::FromYmd(100, 1, 1).DaysUntil(CalendarDate::FromYmd(9999, 12, 31)) + 1);
}

}  // namespace
}  // namespace qv
