// The holiday lists the program ships, the built-in one and that of every language file: twelve
// months, each ended by its 0, each day a day of its month, in ascending order. A list one
// terminator short shifts every later month's holidays into the month before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/CalendarDate.h"
#include "language/TextTable.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "windows/calendar/CalendarLayout.h"

namespace qv {
namespace {

// What is wrong with a holiday list, or empty when nothing is.
std::string ProblemOf(const std::vector<int>& list) {
  int month = 1;
  int previous = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    const int day = list[k];
    if (month > 12) return "entries after December's 0, at entry " + std::to_string(k + 1);
    if (day == 0) {
      ++month;
      previous = 0;
      continue;
    }
    // A leap year: 29 February is a day of February.
    if (day < 1 || day > CalendarDate::DaysInMonth(2000, month))
      return std::to_string(day) + " is no day of month " + std::to_string(month);
    if (day <= previous) return "month " + std::to_string(month) + " is not in ascending order";
    previous = day;
  }
  if (month != 13)
    return "ends in month " + std::to_string(month) + ": " + std::to_string(13 - month) + " terminators short";
  return "";
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(ShippedHolidays, TheCheckFindsEachKindOfFault) {
  EXPECT_EQ(ProblemOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 26, 0}), "");
  EXPECT_EQ(ProblemOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 26, 0}), "ends in month 12: 1 terminators short");
  EXPECT_EQ(ProblemOf({0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "30 is no day of month 2");
  EXPECT_EQ(ProblemOf({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "month 1 is not in ascending order");
  EXPECT_EQ(ProblemOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}), "entries after December's 0, at entry 13");
}

TEST(ShippedHolidays, BuiltInList) {
  BuiltinStringSource strings;
  EXPECT_EQ(ProblemOf(LoadCalendarTexts(strings, TextTable{}).holidays), "");
}

TEST(ShippedHolidays, EveryLanguageFile) {
  BuiltinStringSource strings;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QV_LANGUAGES_DIR)) {
    if (entry.path().extension() != ".lng") continue;
    ++files;
    test::MemoryFileSystem memory;
    memory.files["C:\\lang\\file.lng"] = ReadFile(entry.path());
    TextTable table;
    ASSERT_TRUE(table.LoadLanguageFile(memory, "C:\\lang\\file.lng"));
    table.LanguageInUse = true;
    std::string list;
    ASSERT_TRUE(table.FindText(7200, list)) << entry.path() << " has no holiday list";
    EXPECT_EQ(ProblemOf(ParseHolidayList(list)), "") << entry.path();
  }
  EXPECT_GT(files, 0) << "no language file in " << QV_LANGUAGES_DIR;
}

}  // namespace
}  // namespace qv
