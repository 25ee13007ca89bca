// Date matching: the worked examples on 10 November 2001, the calendar edge cases, the Easter
// computations and the yesterday search across a month boundary.
#include <gtest/gtest.h>

#include "engine/MatchDate.h"
#include "tests/unit/engine/EngineTestSupport.h"

namespace qv {
namespace {

using test::BuiltinWords;
using test::D;
using test::U;

struct Row {
  const char* line;  // an entry line in UTF-8
  CalendarDate today;
  int period;
  MatchOptions options;
  bool matches;
  CalendarDate date;  // of the occurrence, when it matches
  int offset;
  int thousand;
};

constexpr MatchOptions kPlain{};
constexpr MatchOptions kNoYesterday{true, false};
constexpr MatchOptions kThousand{false, true};

void Check(const Row& row) {
  DateRecord record;
  ASSERT_TRUE(ParseEntry(U(row.line), BuiltinWords(), record)) << row.line;
  Occurrence o;
  const bool matched = MatchDate(row.today, record, row.period, row.options, o);
  const std::string name = std::string(row.line) + " on " + std::to_string(row.today.Year()) + "-" +
                           std::to_string(row.today.Month()) + "-" + std::to_string(row.today.Day());
  ASSERT_EQ(matched, row.matches) << name;
  if (!matched) return;
  // Whatever the entry, an occurrence is never before yesterday nor past the period.
  EXPECT_GE(o.offset, -1) << name;
  EXPECT_LE(o.offset, row.period) << name;
  EXPECT_EQ(o.year, row.date.Year()) << name;
  EXPECT_EQ(o.month, row.date.Month()) << name;
  EXPECT_EQ(o.day, row.date.Day()) << name;
  EXPECT_EQ(o.weekday, row.date.Weekday()) << name;
  EXPECT_EQ(o.offset, row.offset) << name;
  EXPECT_EQ(o.thousand, row.thousand) << name;
}

TEST(MatchDate, WorkedExamplesOnTenthOfNovember2001) {
  const CalendarDate t = test::ExampleDay();
  const Row rows[] = {
      {"10.11 x", t, 20, kPlain, true, D(2001, 11, 10), 0, 0},
      {"9.11 x", t, 20, kPlain, true, D(2001, 11, 9), -1, 0},
      {"9.11 x", t, 20, kNoYesterday, false, {}, 0, 0},
      {"8.11 x", t, 20, kPlain, false, {}, 0, 0},
      {"8.11 x", t, 364, kPlain, true, D(2002, 11, 8), 363, 0},
      {"25.11.2005 x", t, 20, kPlain, false, {}, 0, 0},
      {"15 x", t, 20, kPlain, true, D(2001, 11, 15), 5, 0},
      {"13Пт x", t, 20, kPlain, false, {}, 0, 0},
      {"13Пт x", t, 364, kPlain, true, D(2002, 9, 13), 307, 0},
      {"Пн x", t, 20, kPlain, true, D(2001, 11, 12), 2, 0},
      {"Пн1 x", t, 20, kPlain, false, {}, 0, 0},
      {"Пн1 x", t, 30, kPlain, true, D(2001, 12, 3), 23, 0},
      {"Вс5.11 x", t, 20, kPlain, true, D(2001, 11, 25), 15, 0},
      {"15.03.1990 x", D(2001, 2, 25), 20, kThousand, true, D(2001, 3, 15), 0, 4000},
  };
  for (const Row& row : rows) Check(row);
}

TEST(MatchDate, CalendarEdges) {
  const Row rows[] = {
      // 29 February in a common year stands on the 28th, in the current year only.
      {"29.02 x", D(2001, 2, 18), 20, kPlain, true, D(2001, 2, 28), 10, 0},
      {"29.02 x", D(2001, 2, 27), 20, kPlain, true, D(2001, 2, 28), 1, 0},
      {"29.02 x", D(2001, 2, 28), 20, kPlain, true, D(2001, 2, 28), 0, 0},
      {"29.02 x", D(2001, 3, 1), 20, kPlain, true, D(2001, 2, 28), -1, 0},
      {"29.02 x", D(2001, 3, 2), 364, kPlain, false, {}, 0, 0},
      {"29.02 x", D(2003, 12, 20), 364, kPlain, true, D(2004, 2, 29), 71, 0},
      // Days a month lacks.
      {"31.04 x", D(2001, 4, 20), 364, kPlain, false, {}, 0, 0},
      {"31 x", D(2001, 4, 30), 20, kPlain, false, {}, 0, 0},
      {"31 x", D(2001, 4, 30), 40, kPlain, true, D(2001, 5, 31), 31, 0},
      {"31 x", D(2001, 2, 10), 364, kPlain, true, D(2001, 3, 31), 49, 0},
      {"15 x", D(2001, 11, 16), 20, kPlain, true, D(2001, 11, 15), -1, 0},
      {"15 x", D(2001, 11, 17), 30, kPlain, true, D(2001, 12, 15), 28, 0},
      // A period of 0 shows today only.
      {"9.11 x", test::ExampleDay(), 0, kPlain, false, {}, 0, 0},
      {"10.11 x", test::ExampleDay(), 0, kPlain, true, D(2001, 11, 10), 0, 0},
      {"11.11 x", test::ExampleDay(), 0, kPlain, false, {}, 0, 0},
      // Weekly entries across the year's end; the first Monday seen the day after.
      {"Чт x", D(2001, 12, 29), 20, kPlain, true, D(2002, 1, 3), 5, 0},
      {"Пн1 x", D(2001, 10, 2), 20, kPlain, true, D(2001, 10, 1), -1, 0},
      // The 28th as the month's last Sunday; the 21st can never be the last.
      {"28Вс5 x", D(2001, 10, 20), 20, kPlain, true, D(2001, 10, 28), 8, 0},
      {"21Вс5 x", D(2001, 10, 20), 364, kPlain, false, {}, 0, 0},
      {"8Вс2 x", D(2001, 10, 1), 364, kPlain, true, D(2002, 9, 8), 342, 0},
      // A weekday of a given month: next year's month once this year's is past.
      {"Вс.03 x", D(2001, 3, 27), 364, kPlain, true, D(2002, 3, 3), 341, 0},
      {"Вс.03 x", D(2001, 3, 12), 20, kPlain, true, D(2001, 3, 11), -1, 0},
      {"Вс5.03 x", D(2001, 3, 20), 20, kPlain, true, D(2001, 3, 25), 5, 0},
      // Out-of-range fields and unknown words never match.
      {"32.01 x", D(2001, 1, 20), 364, kPlain, false, {}, 0, 0},
      {"1.13 x", D(2001, 1, 20), 364, kPlain, false, {}, 0, 0},
      {"Пн6 x", D(2001, 1, 20), 364, kPlain, false, {}, 0, 0},
      {"Понедельник x", D(2001, 1, 20), 364, kPlain, false, {}, 0, 0},
      {"99999999999999.11 x", D(2001, 1, 20), 364, kPlain, false, {}, 0, 0},
      // A dated entry: from its own year on, with the thousand-day count only when asked.
      {"10.11.2001 x", test::ExampleDay(), 20, kPlain, true, D(2001, 11, 10), 0, 0},
      {"10.11.2002 x", test::ExampleDay(), 20, kPlain, false, {}, 0, 0},
      {"15.03.1990 x", D(2001, 2, 25), 20, kPlain, true, D(2001, 3, 15), 18, 0},
      {"25.02.1990 x", D(2001, 2, 25), 20, kThousand, true, D(2001, 2, 25), 0, 0},
      {"15.03.1990 x", D(2001, 2, 24), 20, kThousand, true, D(2001, 3, 15), 19, 0},
      // A two-digit year lies outside the date type: yearly, never a thousand-day count.
      {"15.03.70 x", D(2001, 3, 15), 20, kThousand, true, D(2001, 3, 15), 0, 0},
      // Easter 2001 fell on 15 April in both churches.
      {"Easter x", D(2001, 4, 10), 20, kPlain, true, D(2001, 4, 15), 5, 0},
      {"Пасха x", D(2001, 4, 10), 20, kPlain, true, D(2001, 4, 15), 5, 0},
      {"Пасха x", D(2001, 4, 16), 20, kPlain, true, D(2001, 4, 15), -1, 0},
      {"Easter-2 x", D(2002, 3, 28), 20, kPlain, true, D(2002, 3, 29), 1, 0},
      {"Пасха+49 x", D(2002, 6, 20), 20, kPlain, true, D(2002, 6, 23), 3, 0},
      {"Easter x", D(2002, 4, 2), 400, kPlain, true, D(2003, 4, 20), 383, 0},
      {"Пасха+49", D(2001, 6, 1), 364, kPlain, false, {}, 0, 0},
      // Far before Easter: this year's and next year's days are both past in late December.
      {"Easter-120 x", D(2000, 12, 22), 364, kPlain, true, D(2001, 12, 1), 344, 0},
      {"Easter-120 x", D(2000, 12, 22), 20, kPlain, false, {}, 0, 0},
      {"Easter-120 x", D(2000, 12, 22), 0, kNoYesterday, false, {}, 0, 0},
      {"Пасха-120 x", D(2000, 12, 22), 364, kPlain, false, {}, 0, 0},
      {"Пасха-120 x", D(2001, 12, 20), 20, kPlain, true, D(2002, 1, 5), 16, 0},
      {"Easter-1000 x", D(2001, 1, 1), 364, kPlain, true, D(2001, 7, 16), 196, 0},
      {"Easter-2000000000 x", D(2001, 1, 1), 364, kPlain, false, {}, 0, 0},
      {"Easter+2000000000 x", D(2001, 1, 1), 364, kPlain, false, {}, 0, 0},
  };
  for (const Row& row : rows) Check(row);
}

// 29 February with the thousand-day count: the count is announced on its day although the
// yearly date is missing until the next leap year; the yearly line keeps its own rule.
TEST(MatchDate, ThousandDaysOfTwentyNinthOfFebruary) {
  const Row rows[] = {
      {"29.02.1992 x", D(1994, 11, 25), 20, kThousand, true, D(1994, 11, 25), 0, 1000},
      {"29.02.1992 x", D(1997, 8, 21), 20, kThousand, true, D(1997, 8, 21), 0, 2000},
      {"29.02.1992 x", D(2000, 5, 17), 0, kThousand, true, D(2000, 5, 17), 0, 3000},
      {"29.02.1992 x", D(2003, 2, 11), 20, kThousand, true, D(2003, 2, 28), 0, 4000},
      {"29.02.1992 x", D(2005, 11, 7), 20, kThousand, true, D(2005, 11, 7), 0, 5000},
      {"29.02.1992 x", D(2005, 11, 7), 364, kPlain, false, {}, 0, 0},
      {"29.02.1992 x", D(2005, 11, 8), 364, kThousand, false, {}, 0, 0},
  };
  for (const Row& row : rows) Check(row);
}

// On 1 January yesterday is 31 December of the year before, for every kind of entry.
TEST(MatchDate, YesterdayAcrossTheYearsEnd) {
  const CalendarDate newYear = D(2001, 1, 1);  // 31 December 2000 was a Sunday
  const Row rows[] = {
      {"31.12 x", newYear, 20, kPlain, true, D(2000, 12, 31), -1, 0},
      {"31.12 x", newYear, 20, kNoYesterday, false, {}, 0, 0},
      {"31.12 x", D(2001, 1, 2), 364, kPlain, true, D(2001, 12, 31), 363, 0},
      {"31Вс.12 x", newYear, 20, kPlain, true, D(2000, 12, 31), -1, 0},
      {"Вс5.12 x", newYear, 20, kPlain, true, D(2000, 12, 31), -1, 0},
      {"Вс.12 x", newYear, 20, kPlain, true, D(2000, 12, 31), -1, 0},
      {"Вс.01 x", newYear, 20, kPlain, true, D(2001, 1, 7), 6, 0},
      {"Пасха+245 x", newYear, 20, kPlain, true, D(2000, 12, 31), -1, 0},
      {"Easter+252 x", newYear, 20, kPlain, true, D(2000, 12, 31), -1, 0},
      {"31 x", newYear, 20, kPlain, true, D(2000, 12, 31), -1, 0},
      {"Вс x", newYear, 20, kPlain, true, D(2000, 12, 31), -1, 0},
  };
  for (const Row& row : rows) Check(row);
}

// An Easter entry whose offset carries it into the next year: last year's Easter plus the
// offset counts on every day until it has passed, not only on 1 January (Easter 2000 fell on
// 23 April, the Orthodox one on 30 April; 2001's on 15 April in both churches).
TEST(MatchDate, EasterOffsetAcrossTheYearsEnd) {
  const Row rows[] = {
      {"Пасха+260 x", D(2001, 1, 2), 20, kPlain, true, D(2001, 1, 15), 13, 0},
      {"Пасха+250 x", D(2001, 1, 1), 364, kPlain, true, D(2001, 1, 5), 4, 0},
      {"Пасха+250 x", D(2001, 1, 2), 364, kPlain, true, D(2001, 1, 5), 3, 0},
      {"Пасха+250 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 12, 21), 340, 0},
      {"Пасха+260 x", D(2001, 1, 1), 364, kPlain, true, D(2001, 1, 15), 14, 0},
      {"Пасха+260 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 1, 15), 0, 0},
      {"Пасха+280 x", D(2001, 1, 1), 364, kPlain, true, D(2001, 2, 4), 34, 0},
      {"Пасха+280 x", D(2001, 1, 2), 364, kPlain, true, D(2001, 2, 4), 33, 0},
      {"Пасха+280 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 2, 4), 20, 0},
      {"Пасха+300 x", D(2001, 1, 1), 364, kPlain, true, D(2001, 2, 24), 54, 0},
      {"Пасха+300 x", D(2001, 1, 2), 364, kPlain, true, D(2001, 2, 24), 53, 0},
      {"Пасха+300 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 2, 24), 40, 0},
      {"Пасха+365 x", D(2001, 1, 1), 364, kPlain, true, D(2001, 4, 30), 119, 0},
      {"Пасха+365 x", D(2001, 1, 2), 364, kPlain, true, D(2001, 4, 30), 118, 0},
      {"Пасха+365 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 4, 30), 105, 0},
      {"Пасха+400 x", D(2001, 1, 1), 364, kPlain, true, D(2001, 6, 4), 154, 0},
      {"Пасха+400 x", D(2001, 1, 2), 364, kPlain, true, D(2001, 6, 4), 153, 0},
      {"Пасха+400 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 6, 4), 140, 0},
      {"Easter+250 x", D(2001, 1, 2), 364, kPlain, true, D(2001, 12, 21), 353, 0},
      {"Easter+260 x", D(2001, 1, 2), 364, kPlain, true, D(2001, 1, 8), 6, 0},
      {"Easter+260 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 12, 31), 350, 0},
      {"Easter+300 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 2, 17), 33, 0},
      {"Easter+300 x", D(2001, 1, 15), 20, kPlain, false, {}, 0, 0},
      {"Easter+400 x", D(2001, 1, 15), 364, kPlain, true, D(2001, 5, 28), 133, 0},
  };
  for (const Row& row : rows) Check(row);
}

// The first and the last days of the calendar: no day before 1 January 100 or after
// 31 December 9999 is needed to find what lies within them.
TEST(MatchDate, CalendarsFirstAndLastDays) {
  const Row rows[] = {
      {"Сб5 x", D(9999, 12, 20), 20, kPlain, true, D(9999, 12, 25), 5, 0},
      {"Вс5.12 x", D(9999, 12, 20), 20, kPlain, true, D(9999, 12, 26), 6, 0},
      {"31Пт5 x", D(9999, 12, 30), 20, kPlain, true, D(9999, 12, 31), 1, 0},
      {"Пт5 x", D(9999, 12, 31), 20, kPlain, true, D(9999, 12, 31), 0, 0},
      {"Сб x", D(9999, 12, 31), 20, kPlain, false, {}, 0, 0},
      {"1.01 x", D(9999, 12, 31), 364, kPlain, false, {}, 0, 0},
      {"Easter x", D(9999, 12, 31), 364, kPlain, false, {}, 0, 0},
      {"Пт x", D(100, 1, 1), 20, kPlain, true, D(100, 1, 1), 0, 0},
      {"Пн x", D(100, 1, 1), 20, kPlain, true, D(100, 1, 4), 3, 0},
      {"Пн1 x", D(100, 1, 1), 20, kPlain, true, D(100, 1, 4), 3, 0},
      {"15 x", D(100, 1, 1), 20, kPlain, true, D(100, 1, 15), 14, 0},
      {"Вс.01 x", D(100, 1, 1), 20, kPlain, true, D(100, 1, 3), 2, 0},
      {"31.12 x", D(100, 1, 1), 364, kPlain, true, D(100, 12, 31), 364, 0},
  };
  for (const Row& row : rows) Check(row);
}

// On the first of a month the weekday that fell yesterday belongs to the previous month.
TEST(MatchDate, YesterdaysWeekdayOnTheFirstOfAMonth) {
  const CalendarDate first = D(2001, 11, 1);  // a Thursday; 31 October was a Wednesday
  const Row rows[] = {
      {"Ср x", first, 20, kPlain, true, D(2001, 10, 31), -1, 0},
      {"Ср5 x", first, 20, kPlain, true, D(2001, 10, 31), -1, 0},
      // As on any other day, a weekday found yesterday is not exchanged for a later one.
      {"Ср5 x", first, 30, kNoYesterday, false, {}, 0, 0},
      {"Чт x", first, 20, kPlain, true, D(2001, 11, 1), 0, 0},
      {"Вт x", first, 20, kPlain, true, D(2001, 11, 6), 5, 0},
      {"Пн1 x", first, 20, kPlain, true, D(2001, 11, 5), 4, 0},
      // The first of January reaches back into December of the year before.
      {"Пн5 x", D(2002, 1, 1), 20, kPlain, true, D(2001, 12, 31), -1, 0},
  };
  for (const Row& row : rows) Check(row);
}

TEST(EasterDate, PublishedDates) {
  struct EasterRow {
    int year;
    EasterKind kind;
    CalendarDate date;
  } rows[] = {
      {2001, EasterKind::Western, D(2001, 4, 15)},
      {2001, EasterKind::Orthodox, D(2001, 4, 15)},
      {2002, EasterKind::Western, D(2002, 3, 31)},
      {2002, EasterKind::Orthodox, D(2002, 5, 5)},
      {2008, EasterKind::Western, D(2008, 3, 23)},
      {2010, EasterKind::Orthodox, D(2010, 4, 4)},
      {2019, EasterKind::Western, D(2019, 4, 21)},
      {2019, EasterKind::Orthodox, D(2019, 4, 28)},
      {1818, EasterKind::Western, D(1818, 3, 22)},
      {2038, EasterKind::Western, D(2038, 4, 25)},
      // Outside 1900..2099 the fixed 13 days are off by the calendars' changed difference:
      // 1890's Orthodox Easter fell on 13 April (Gregorian), one day earlier.
      {1890, EasterKind::Orthodox, D(1890, 4, 14)},
  };
  for (const EasterRow& r : rows) {
    EXPECT_TRUE(EasterDate(r.year, r.kind) == r.date) << r.year << (r.kind == EasterKind::Western ? " W" : " O");
  }
  EXPECT_FALSE(EasterDate(2001, EasterKind::None).IsValid());
}

TEST(WeekdayRule, RankAndLast) {
  DateRecord lastSunday;
  lastSunday.weekday = 1;
  lastSunday.week = 5;
  EXPECT_TRUE(WeekdayRule(D(2001, 10, 28), lastSunday));   // 28 Oct 2001, the last Sunday
  EXPECT_FALSE(WeekdayRule(D(2001, 10, 21), lastSunday));  // a Sunday, not the last
  EXPECT_FALSE(WeekdayRule(D(2001, 10, 29), lastSunday));  // a Monday
  DateRecord thirdMonday;
  thirdMonday.weekday = 2;
  thirdMonday.week = 3;
  EXPECT_TRUE(WeekdayRule(D(2001, 10, 15), thirdMonday));
  EXPECT_FALSE(WeekdayRule(D(2001, 10, 22), thirdMonday));
  EXPECT_TRUE(WeekdayRule(D(2001, 10, 22), DateRecord{}));  // no weekday: any day
}

}  // namespace
}  // namespace qv
