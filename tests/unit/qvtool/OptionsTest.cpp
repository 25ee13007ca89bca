// qvtool's command lines read against the option table: options anywhere, "--", values in
// either form, and each kind of mistake; the usage texts made from the table.
#include <gtest/gtest.h>

#include "tools/qvtool/Options.h"

namespace qv::tool {
namespace {

// The words after "--date" and inside "--period=5" are values, so neither counts as an operand.
// Past "--" even "--title" and "-" are plain words, which leaves four operands in the order they
// were typed.
TEST(ReadArguments, OptionsStandAnywhereAndTwoDashesEndThem) {
  const Arguments a = ReadArguments(
      kList, {"dates.txt", "--date", "2026-03-15", "--short", "events.txt", "--period=5", "--", "--title", "-"});
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(a.operands, (std::vector<std::string>{"dates.txt", "events.txt", "--title", "-"}));
  // A null pointer stands for an option that was not given, so the assertion has to stop the test
  // before the next line dereferences it.
  ASSERT_NE(a.Value("--date"), nullptr);
  EXPECT_EQ(*a.Value("--date"), "2026-03-15");
  EXPECT_EQ(*a.Value("--period"), "5");
  EXPECT_TRUE(a.Has("--short"));
  EXPECT_FALSE(a.Has("--title"));
  // The last of a repeated option holds; -h is --help.
  const Arguments b = ReadArguments(kIcs, {"--days", "3", "x", "--days", "10", "-h"});
  EXPECT_EQ(*b.Value("--days"), "10");
  EXPECT_TRUE(b.Has("--help"));
}

TEST(ReadArguments, MistakesAreNamedAndTheRestIsStillRead) {
  // Each row holds one mistake. A name found nowhere in the table gets a different message from
  // one that belongs to another command: ics takes --days above, while list must refuse it by its
  // own name.
  const struct {
    CommandBit command;
    std::vector<std::string> arguments;
    const char* error;
  } rows[] = {
      {kList, {"-d", "x"}, "unknown option '-d'"},
      {kList, {"x", "--frobnicate"}, "unknown option '--frobnicate'"},
      {kList, {"--days", "3", "x"}, "'--days' is no option of list"},
      {kSkin, {"--date", "2026-01-01", "a.qvs"}, "'--date' is no option of skin"},
      {kIcs, {"x", "--from"}, "--from needs YYYY-MM-DD"},
      {kList, {"--short=yes", "x"}, "--short takes no value"},
  };
  for (const auto& row : rows) {
    const Arguments a = ReadArguments(row.command, row.arguments);
    EXPECT_EQ(a.error, row.error) << row.arguments.front();
  }
  // The bad "-d" comes first on purpose: --utf8, the operand and --help behind it must still be
  // read.
  const Arguments a = ReadArguments(kList, {"-d", "--utf8", "x", "--help"});
  EXPECT_TRUE(a.Has("--utf8"));
  EXPECT_TRUE(a.Has("--help"));
  EXPECT_EQ(a.operands, std::vector<std::string>{"x"});
}

TEST(Usage, TheSynopsisListsTheCommandsOwnOptionsWrapped) {
  // The second line is indented by 12 blanks, the width of "qvtool list ", so the options line up
  // under the first one.
  EXPECT_EQ(Synopsis(*FindCommandSpec("list")),
            "qvtool list [--date YYYY-MM-DD] [--period N] [--short] [--show-day] [--thousand]\n"
            "            [--no-yesterday] [--lang FILE] [--title] FILE...\n");
  EXPECT_EQ(Synopsis(*FindCommandSpec("settings")), "qvtool settings [FOLDER]\n");
  const std::string usage = CommandUsage(*FindCommandSpec("ics"));
  EXPECT_NE(usage.find("  --days N "), std::string::npos);
  EXPECT_NE(usage.find("  --utf8 "), std::string::npos);
  // This searches for a bare substring, so an ics option whose name merely starts with --date
  // would fail here too.
  EXPECT_EQ(usage.find("--date"), std::string::npos);
}

}  // namespace
}  // namespace qv::tool
