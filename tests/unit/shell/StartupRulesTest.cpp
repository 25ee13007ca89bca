// The start-up rules: the once-a-day test and the help start.
#include <gtest/gtest.h>

#include "app/shell/StartupRules.h"
#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"

namespace qv {
namespace {

// Tests decisions taken at start-up before the program does its normal work. AlreadyRanToday and
// HoldsHelpArgument are driven by tables of command lines, the first also by values in an
// in-memory registry. HelpStartPage gets a full ReminderCore, and the test checks both the page it
// picks and that the stored state stays as it was.
const std::string kKey = "SOFTWARE\\Vornell\\Q!v\\3.x";

TEST(DailyTest, EndsOnlyWithDailyOnceADayAndTodaysDate) {
  BuiltinStringSource strings;
  // LocalTime begins with year, month and day of the month, while the rows below give day, month,
  // year.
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
    // A new registry for each row keeps one row's values from deciding the next; the unseeded row
    // depends on the key not existing.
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

// Blanks around the argument are ignored, but it must stand alone and in lower case: "/daily
// /help" is no help start.
TEST(HelpStart, OnlyTheWholeArgument) {
  for (const char* line : {"/help", " /help ", "\t/help"}) EXPECT_TRUE(HoldsHelpArgument(line)) << line;
  for (const char* line : {"", "/helpx", "/HELP", "/daily /help", "C:\\skins\\help.qvs", "/hel"})
    EXPECT_FALSE(HoldsHelpArgument(line)) << line;
}

TEST(HelpStart, OpensTheHalfOfTheStoredLanguageWithoutActingOnTheSettings) {
  test::MemoryRegistry registry;
  test::MemoryFileSystem files;
  BuiltinStringSource strings;
  ReminderCore core(CorePorts{&registry, &files, &strings, nullptr, "D:\\Q\\quilvesp.exe"});
  // The help file is looked for beside the program, under the program's name with the extension
  // html.
  EXPECT_EQ(HelpStartPage(core).path, "D:\\Q\\quilvesp.html");
  EXPECT_EQ(HelpStartPage(core).section, "") << "no settings: the built-in Russian texts";

  files.files["D:\\Q\\languages\\english.lng"] = "1000=English\r\n";
  registry.SetString(RegistryRoot::CurrentUser, kKey, "Languages", "D:\\Q\\languages");
  registry.SetString(RegistryRoot::CurrentUser, kKey, "LangFile", "english.lng");
  // A recorded location that differs from the running program, with a shell item switched on, is
  // what makes LoadSettings rebuild the items. The checks below would fail if the help start went
  // that way.
  registry.SetString(RegistryRoot::CurrentUser, kKey, "Location", "C:\\elsewhere\\quilvesp.exe");
  registry.SetNumber(RegistryRoot::CurrentUser, kKey, "UseGroup", 1);
  // Taken just before the call, so a difference can come from HelpStartPage alone.
  const int writes = files.writes;
  EXPECT_EQ(HelpStartPage(core).section, "en");
  EXPECT_EQ(files.writes, writes) << "a moved program's shell items are not rebuilt by a help start";
  EXPECT_EQ(registry.Raw(RegistryRoot::CurrentUser, kKey, "Location"), "C:\\elsewhere\\quilvesp.exe");

  // The settings still name the file and it still exists; just its reading fails now.
  files.unreadable.insert("D:\\Q\\languages\\english.lng");
  EXPECT_EQ(HelpStartPage(core).section, "") << "a language file that cannot be read is no language";
}

}  // namespace
}  // namespace qv
