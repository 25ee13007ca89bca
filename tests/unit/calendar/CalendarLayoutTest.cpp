// The year calendar's texts, the place and colour of every day, the holiday cursor with good and
// broken lists, the buttons and the ends of the year range.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/CalendarDate.h"
#include "language/TextTable.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/TestText.h"
#include "windows/calendar/CalendarLayout.h"

namespace qv {
namespace {

using test::U;

// Checks the year calendar from its texts to the finished picture. LoadCalendarTexts takes
// built-in strings, or a language file's while one is in use, and yields the holiday list that
// LayOutYear walks to give each day a box and a red flag; DrawYear turns texts and days into
// lines, circles and placed texts. Expected places are literal pixels, so a change of geometry
// must be made here too. In a holiday list a 0 closes a month: 1, 2, 7, 0 is January, the next
// lone 0 an empty February, and 8, 0 is 8 March.
const std::vector<int> kBuiltInHolidays = {1, 2, 7, 0, 0, 8, 0, 0, 1, 2, 9, 0, 12, 0, 0, 0, 0, 0, 7, 0, 12, 0};

// Having a file loaded and having its language in use are separate states; inUse lets a test set
// the first without the second.
TextTable LanguageTable(const std::string& content, bool inUse = true) {
  test::MemoryFileSystem files;
  files.files["C:\\lang\\test.lng"] = content;
  TextTable table;
  EXPECT_TRUE(table.LoadLanguageFile(files, "C:\\lang\\test.lng"));
  table.LanguageInUse = inUse;
  return table;
}

const CalendarDay* Find(const std::vector<CalendarDay>& days, int month, int day) {
  for (const CalendarDay& d : days)
    if (d.month == month && d.day == day) return &d;
  // Null means the day was not laid out at all, which the leap year check relies on for 29
  // February.
  return nullptr;
}

// The red days that are not Sundays, as (month, day).
std::set<std::pair<int, int>> RedWeekdays(int year, const std::vector<int>& holidays) {
  // Sundays are red whatever the list says, so a holiday falling on one proves nothing about the
  // cursor and is left out. Weekday() gives 1 for Sunday.
  std::set<std::pair<int, int>> red;
  for (const CalendarDay& d : LayOutYear(year, holidays))
    if (d.red && CalendarDate::FromYmd(year, d.month, d.day).Weekday() != 1) red.insert({d.month, d.day});
  return red;
}

TEST(CalendarTexts, BuiltInTexts) {
  BuiltinStringSource strings;
  const CalendarTexts texts = LoadCalendarTexts(strings, TextTable{});
  EXPECT_EQ(texts.months[0], U("ЯНВАРЬ"));
  EXPECT_EQ(texts.months[4], U("МАЙ"));
  EXPECT_EQ(texts.months[11], U("ДЕКАБРЬ"));
  const char* weekdays[] = {"пн", "вт", "ср", "чт", "пт", "сб", "вс"};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(texts.weekdays[k], U(weekdays[k])) << "label " << k;
  EXPECT_EQ(texts.holidays, kBuiltInHolidays);
  EXPECT_EQ(CalendarTitle(texts.titleTemplate, 2024), U("Календарь \"QUILLET! vespera\" на 2024 год"));
}

TEST(CalendarTexts, LanguageFileReplacesWhatItHolds) {
  BuiltinStringSource strings;
  // Month keys are 7000 plus the month and weekday keys 7100 plus the label's place counted from
  // Monday, so 7003 fills months[2] and 7107 fills weekdays[6]. The keys need no order: 7107
  // stands before 7101 here.
  const std::string file =
      "7000=calendar for %d\r\n7003=MARCH\r\n7107=su\r\n7101=mo\r\n7200=1,0,0,0,0,0,0,0,0,0,0,0,25,26,0\r\n";
  const CalendarTexts texts = LoadCalendarTexts(strings, LanguageTable(file));
  // The language text holds no program name; LoadCalendarTexts puts it in front, since
  // CalendarTitle itself fills in only the year.
  EXPECT_EQ(CalendarTitle(texts.titleTemplate, 2001), "\"QUILLET! vespera\" calendar for 2001");
  EXPECT_EQ(texts.months[2], "MARCH");
  EXPECT_EQ(texts.months[0], U("ЯНВАРЬ")) << "a month without its key keeps the built-in name";
  EXPECT_EQ(texts.weekdays[0], "mo");
  EXPECT_EQ(texts.weekdays[1], U("вт"));
  EXPECT_EQ(texts.weekdays[6], "su");
  EXPECT_EQ(texts.holidays, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 26, 0}));

  // The same file while no language is in use changes nothing.
  const CalendarTexts unused = LoadCalendarTexts(strings, LanguageTable(file, false));
  EXPECT_EQ(unused.months[2], U("МАРТ"));
  EXPECT_EQ(unused.holidays, kBuiltInHolidays);
  EXPECT_EQ(CalendarTitle(unused.titleTemplate, 2001), U("Календарь \"QUILLET! vespera\" на 2001 год"));
}

// Each stretch between commas gives one number, read from its leading digits after blanks and a
// sign, and 0 when there are none. An empty piece therefore ends a month: "1," gives 1, 0, and
// even an empty list gives a single 0.
TEST(CalendarTexts, HolidayListPieces) {
  const struct {
    const char* list;
    std::vector<int> numbers;
  } cases[] = {
      {"1,2,7,0", {1, 2, 7, 0}}, {"", {0}}, {"1,", {1, 0}}, {"1,,x,3", {1, 0, 0, 3}}, {" 5,-2,8a, +9", {5, -2, 8, 9}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseHolidayList(c.list), c.numbers) << "list \"" << c.list << "\"";
}

// The template can come from a language file, so it is treated as plain text and not as a printf
// format: the first %d becomes the year, while a second %d, a %s or a %n stays as written.
TEST(CalendarTexts, TitlePutsInOnlyTheYear) {
  const struct {
    const char* titleTemplate;
    int year;
    const char* title;
  } cases[] = {
      {"for %d", 100, "for 100"},
      {"%d and %d", 2001, "2001 and %d"},
      {"%s %n %d", 9999, "%s %n 9999"},
      {"no year", 2001, "no year"},
  };
  for (const auto& c : cases) EXPECT_EQ(CalendarTitle(c.titleTemplate, c.year), c.title) << c.titleTemplate;
}

// A month's block starts at x = 110 * ((month - 1) % 4) and y = 100 * ((month - 1) / 4), with its
// first day cell at +17, +52. Cells are 15 wide and 10 high; weeks are columns, Monday to Sunday
// are rows. 12 December 2024, a Thursday in the third column, lies at 330 + 17 + 2 * 15 = 377 and
// 200 + 52 + 3 * 10 = 282.
TEST(CalendarLayout, PlacesOfDays) {
  const struct {
    const char* what;
    int year, month, day;
    Rect box;
    bool red;
  } cases[] = {
      {"2001 begins on a Monday: first row, first column", 2001, 1, 1, {17, 52, 32, 62}, true},
      {"2006 begins on a Sunday: last row of the first column", 2006, 1, 1, {17, 112, 32, 122}, true},
      {"... and 2 January starts the second column", 2006, 1, 2, {32, 52, 47, 62}, true},
      {"a month of six weeks: its last column at x0 + 92", 2006, 1, 30, {92, 52, 107, 62}, false},
      {"the last day of that month", 2006, 1, 31, {92, 62, 107, 72}, false},
      {"29 February of a leap year, second block", 2024, 2, 29, {187, 82, 202, 92}, false},
      {"a plain Saturday in March, first row of blocks", 2024, 3, 9, {252, 102, 267, 112}, false},
      {"a Sunday in May, second row of blocks", 2024, 5, 5, {17, 212, 32, 222}, true},
      {"December's block, bottom right", 2024, 12, 1, {347, 312, 362, 322}, true},
      {"12 December on a Thursday", 2024, 12, 12, {377, 282, 392, 292}, true},
      {"8 March on a Friday", 2024, 3, 8, {252, 92, 267, 102}, true},
      {"7 January on a Tuesday", 2025, 1, 7, {32, 62, 47, 72}, true},
  };
  for (const auto& c : cases) {
    const std::vector<CalendarDay> days = LayOutYear(c.year, kBuiltInHolidays);
    const CalendarDay* d = Find(days, c.month, c.day);
    ASSERT_NE(d, nullptr) << c.what;
    EXPECT_EQ(d->box, c.box) << c.what << ": got " << d->box.left << "," << d->box.top;
    EXPECT_EQ(d->red, c.red) << c.what;
  }
}

TEST(CalendarLayout, EveryDayOfTheYearOnceInOrder) {
  // 100 and 9999 are the ends of the range; 1900 is no leap year and 2000 is one, which covers the
  // century rule both ways.
  for (int year : {100, 1900, 2000, 2023, 2024, 9999}) {
    const std::vector<CalendarDay> days = LayOutYear(year, kBuiltInHolidays);
    ASSERT_EQ(days.size(), CalendarDate::IsLeapYear(year) ? 366u : 365u) << year;
    EXPECT_EQ(Find(days, 2, 29) != nullptr, CalendarDate::IsLeapYear(year)) << year;
    // A second date advances by AddDays beside the list, so a missing, doubled or misplaced day
    // fails at the first one that differs.
    CalendarDate date = CalendarDate::FromYmd(year, 1, 1);
    for (const CalendarDay& d : days) {
      ASSERT_EQ(std::make_pair(d.month, d.day), std::make_pair(date.Month(), date.Day())) << year;
      // Monday in the block's first row down to Sunday in its seventh.
      const int row = (d.box.top - 52 - 100 * ((d.month - 1) / 4)) / 10;
      // Adding 5 modulo 7 turns Weekday()'s Sunday = 1 into a row counted from Monday: Monday, 2,
      // gives 0 and Sunday, 1, gives 6.
      ASSERT_EQ(row, (date.Weekday() + 5) % 7) << year << "-" << d.month << "-" << d.day;
      if (date.Weekday() == 1) {
        ASSERT_TRUE(d.red) << "Sunday " << year << "-" << d.month << "-" << d.day;
      }
      date = date.AddDays(1);
    }
  }
}

TEST(CalendarLayout, BuiltInHolidaysAreRedInEveryYear) {
  const std::set<std::pair<int, int>> all = {{1, 1}, {1, 2}, {1, 7},  {3, 8},  {5, 1},
                                             {5, 2}, {5, 9}, {6, 12}, {11, 7}, {12, 12}};
  for (int year : {2001, 2006, 2017, 2023, 2024}) {
    std::set<std::pair<int, int>> expected;
    for (const auto& md : all)
      if (CalendarDate::FromYmd(year, md.first, md.second).Weekday() != 1) expected.insert(md);
    EXPECT_EQ(RedWeekdays(year, kBuiltInHolidays), expected) << year;
  }
  // 2023 begins on a Sunday: the holiday on it still passes the cursor on to 2 and 7 January.
  const std::vector<CalendarDay> days = LayOutYear(2023, kBuiltInHolidays);
  EXPECT_TRUE(Find(days, 1, 2)->red);
  EXPECT_TRUE(Find(days, 1, 7)->red);
}

// The cursor holds one entry and steps on when a day matches it; at a month's end it steps one
// entry further, whatever that entry is. With 1, 40, 7, 0, 5, 0, 8, 0 January takes the 1 and
// sticks at 40, the month's end passes only the 40, and so February gets the 7, March the 5 and
// April the 8.
TEST(CalendarLayout, BrokenHolidayLists) {
  // 2024: 1 January a Monday, 7 February a Wednesday, 5 March a Tuesday, 8 April a Monday.
  const struct {
    const char* what;
    std::vector<int> list;
    std::set<std::pair<int, int>> red;
  } cases[] = {
      {"fewer than twelve zeros: later months are plain", {1, 0, 0, 5, 0}, {{1, 1}, {3, 5}}},
      {"an empty list", {}, {}},
      {"a day January lacks holds the cursor; later months lag one month behind",
       {1, 40, 7, 0, 5, 0, 8, 0},
       {{1, 1}, {2, 7}, {3, 5}, {4, 8}}},
      {"out of order: the earlier day is passed over", {9, 2, 0, 0, 0}, {{1, 9}}},
      {"zero and negative entries never match", {0, -1, 0, 0}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RedWeekdays(2024, c.list), c.red) << c.what;
}

TEST(CalendarLayout, YearsOutsideTheRangeHaveNoDays) {
  EXPECT_TRUE(LayOutYear(99, kBuiltInHolidays).empty());
  EXPECT_TRUE(LayOutYear(10000, kBuiltInHolidays).empty());
}

// Left and top edges belong to a button, right and bottom ones do not: x 396 to 411 and y 8 to 22
// hit Close, while 412 and 23 miss.
TEST(CalendarButtons, HitAreas) {
  const struct {
    Point p;
    CalendarButton button;
  } cases[] = {
      {{396, 8}, CalendarButton::Close},        {{411, 22}, CalendarButton::Close},
      {{412, 8}, CalendarButton::None},         {{396, 23}, CalendarButton::None},
      {{395, 15}, CalendarButton::None},        {{20, 8}, CalendarButton::PreviousYear},
      {{35, 22}, CalendarButton::PreviousYear}, {{19, 8}, CalendarButton::None},
      {{36, 15}, CalendarButton::None},         {{40, 8}, CalendarButton::NextYear},
      {{55, 22}, CalendarButton::NextYear},     {{56, 15}, CalendarButton::None},
      {{48, 7}, CalendarButton::None},          {{200, 15}, CalendarButton::None},
      {{17, 52}, CalendarButton::None},
  };
  for (const auto& c : cases) EXPECT_EQ(CalendarButtonAt(c.p), c.button) << c.p.x << "," << c.p.y;
  EXPECT_EQ(CalendarButtonArea(CalendarButton::NextYear), (Rect{40, 8, 56, 23}));
}

// Steps stop at 100 and 9999, and Close keeps the year. CalendarOpeningYear pulls a clock year
// into the same range, so 30 opens on 100.
TEST(CalendarButtons, YearSteps) {
  const struct {
    int year;
    CalendarButton button;
    int next;
  } cases[] = {
      {2024, CalendarButton::PreviousYear, 2023}, {2024, CalendarButton::NextYear, 2025},
      {101, CalendarButton::PreviousYear, 100},   {100, CalendarButton::PreviousYear, 100},
      {9998, CalendarButton::NextYear, 9999},     {9999, CalendarButton::NextYear, 9999},
      {100, CalendarButton::NextYear, 101},       {2024, CalendarButton::Close, 2024},
  };
  for (const auto& c : cases) EXPECT_EQ(CalendarStepYear(c.year, c.button), c.next) << c.year;
  EXPECT_EQ(CalendarOpeningYear(2024), 2024);
  EXPECT_EQ(CalendarOpeningYear(1601), 1601);
  EXPECT_EQ(CalendarOpeningYear(30), 100);
  EXPECT_EQ(CalendarOpeningYear(30827), 9999);
}

TEST(CalendarPictureTest, WhatIsDrawnForAYear) {
  BuiltinStringSource strings;
  const CalendarPicture picture = DrawYear(2024, LoadCalendarTexts(strings, TextTable{}));
  EXPECT_EQ(picture.frame, (Rect{0, 0, 440, 330}));
  ASSERT_EQ(picture.lines.size(), 6u);
  EXPECT_EQ(picture.lines[0].from, (Point{0, 30}));
  EXPECT_EQ(picture.lines[0].to, (Point{439, 30}));
  EXPECT_EQ(picture.lines[5].from, (Point{330, 30}));
  EXPECT_EQ(picture.lines[5].to, (Point{330, 330}));
  EXPECT_EQ(picture.circles, (std::vector<Rect>{{396, 8, 412, 24}, {20, 8, 36, 24}, {40, 8, 56, 24}}));

  // Both text and exact box must match, because a text such as "12" occurs in every month. The
  // pointer refers into picture.texts and holds only while picture is unchanged.
  auto find = [&](const std::string& text, Rect box) -> const CalendarText* {
    for (const CalendarText& t : picture.texts)
      if (t.text == text && t.box == box) return &t;
    return nullptr;
  };
  const CalendarText* title = find(U("Календарь \"QUILLET! vespera\" на 2024 год"), Rect{0, 0, 440, 30});
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->colour, kCalendarGrey);
  EXPECT_EQ(title->placement, TextPlacement::Centred);
  const CalendarText* glyph = find("<", Rect{25, 9, 36, 23});
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->placement, TextPlacement::AtPoint);
  EXPECT_EQ(ButtonGlyph(CalendarButton::Close, kCalendarRed).box.left, 401);
  EXPECT_EQ(ButtonGlyph(CalendarButton::NextYear, kCalendarRed).box.left, 46);

  const CalendarText* august = find(U("АВГУСТ"), Rect{330, 130, 440, 150});
  ASSERT_NE(august, nullptr);
  EXPECT_EQ(august->colour, kCalendarMonthColour);
  // Labels start 4 pixels inside their block: 110 + 4 is February's, and 52 + 6 * 10 = 112 is the
  // Sunday row.
  const CalendarText* sundayLabel = find(U("вс"), Rect{114, 112, 133, 122});
  ASSERT_NE(sundayLabel, nullptr);
  EXPECT_EQ(sundayLabel->colour, kCalendarRed);
  const CalendarText* mondayLabel = find(U("пн"), Rect{224, 252, 243, 262});
  ASSERT_NE(mondayLabel, nullptr);
  EXPECT_EQ(mondayLabel->colour, kCalendarGrey);

  const CalendarText* holiday = find("12", Rect{377, 282, 392, 292});
  ASSERT_NE(holiday, nullptr);
  EXPECT_EQ(holiday->colour, kCalendarRed);
  EXPECT_EQ(holiday->placement, TextPlacement::RightAligned);
  const CalendarText* plain = find("11", Rect{377, 272, 392, 282});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->colour, kCalendarGrey);
  // Three glyphs, the title, twelve names, 84 labels and the days of a leap year.
  EXPECT_EQ(picture.texts.size(), 3u + 1u + 12u + 84u + 366u);
}

}  // namespace
}  // namespace qv
