// What an opening of the calendar takes: the clock's year, kept in range, and the texts of the
// string table.
#include <gtest/gtest.h>

#include <ctime>

#include "language/TextTable.h"
#include "platform/Clock.h"
#include "platform/StringSource.h"
#include "resources/BuiltinStrings.h"
#include "resources/StringIds.h"
#include "windows/calendar/CalendarLayout.h"

namespace qv {
namespace {

class YearClock final : public Clock {
 public:
  explicit YearClock(int year) : year_(year) {}
  LocalTime Now() override { return LocalTime{year_, 6, 15, 1, 12, 0, 0}; }

 private:
  int year_;
};

// The built-in table with another calendar title, to tell which table a text came from.
class RetitledStrings final : public StringSource {
 public:
  std::string Load(int id) const override { return id == kStringCalendarTitle ? "Year %d" : builtIn_.Load(id); }

 private:
  BuiltinStringSource builtIn_;
};

TEST(CalendarOpening, TheClockGivesTheYearWithinTheCalendarsRange) {
  const struct {
    int clockYear;
    int opens;
  } cases[] = {{2026, 2026}, {50, 100}, {12000, 9999}};
  for (const auto& c : cases) {
    RetitledStrings strings;
    YearClock clock(c.clockYear);
    const CalendarOpening opening = OpenCalendar(&strings, TextTable(), &clock);
    EXPECT_EQ(opening.year, c.opens) << c.clockYear;
    EXPECT_EQ(opening.texts.titleTemplate, "Year %d");
  }
}

TEST(CalendarOpening, WithoutClockItOpensOnTheLocalYearAndWithoutStringsOnTheBuiltInOnes) {
  BuiltinStringSource strings;
  const std::time_t now = std::time(nullptr);
  const int localYear = std::localtime(&now)->tm_year + 1900;
  EXPECT_EQ(OpenCalendar(&strings, TextTable(), nullptr).year, localYear);
  EXPECT_EQ(OpenCalendar(nullptr, TextTable(), nullptr).texts.titleTemplate, strings.Load(kStringCalendarTitle));
}

}  // namespace
}  // namespace qv
