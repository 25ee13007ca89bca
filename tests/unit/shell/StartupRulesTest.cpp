// The once-a-day test at start-up.
#include <gtest/gtest.h>

#include "app/shell/StartupRules.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryRegistry.h"

namespace qv {
namespace {

// Each row seeds the registry with a recorded last run, and AlreadyRanToday compares it with a
// fixed date. The answer is true only when the command line has /daily, OnceADay is not 0 and day,
// month and year all match.
const std::string kKey = "SOFTWARE\\Vornell\\Q!v\\3.x";

TEST(DailyTest, EndsOnlyWithDailyOnceADayAndTodaysDate) {
  BuiltinStringSource strings;
  // Year, month and day come first here, while the rows below give day, month, year.
  LocalTime today{2001, 11, 10, 6, 12, 0, 0};
  struct Row {
    const char* commandLine;
    bool seed;
    int onceADay, day, month, year;
    bool ranToday;
  } rows[] = {
      {"/daily", true, 1, 10, 11, 2001, true},  {"x /daily", true, 1, 10, 11, 2001, true},
      {"", true, 1, 10, 11, 2001, false},        // without /daily the program runs
      {"/daily", true, 0, 10, 11, 2001, false},  // OnceADay off
      {"/daily", true, 7, 10, 11, 2001, true},   // read without range limits
      {"/daily", true, 1, 9, 11, 2001, false},   // another day
      {"/daily", true, 1, 10, 11, 2000, false}, {"/daily", false, 0, 0, 0, 0, false},  // no key: everything counts as 0
  };
  for (const Row& r : rows) {
    // A new registry for each row, so the unseeded last row really finds no key.
    test::MemoryRegistry registry;
    if (r.seed) {
      registry.SetNumber(RegistryRoot::CurrentUser, kKey, "OnceADay", r.onceADay);
      registry.SetNumber(RegistryRoot::CurrentUser, kKey, "LastDay", r.day);
      registry.SetNumber(RegistryRoot::CurrentUser, kKey, "LastMonth", r.month);
      registry.SetNumber(RegistryRoot::CurrentUser, kKey, "LastYear", r.year);
    }
    EXPECT_EQ(AlreadyRanToday(r.commandLine, today, registry, strings), r.ranToday)
        << r.commandLine << " onceADay=" << r.onceADay << " " << r.day << "." << r.month << "." << r.year;
  }
}

}  // namespace
}  // namespace qv
