// The English language file of the distribution: every key of the program present and not
// shadowed, CR LF line ends, and English lines out of the composer with its plurals and
// ordinals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Compose.h"
#include "engine/ReminderCore.h"
#include "language/ControlText.h"
#include "language/LanguageList.h"
#include "platform/Clock.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"

namespace qv {
namespace {

using test::MemoryFileSystem;
using test::MemoryRegistry;

// Binary mode hands over the bytes as they stand on disk; a text-mode read on Windows would drop
// each CR and defeat the line-end check. A missing file raises nothing here: the result is an
// empty string, which the first test asserts against.
std::string ReadEnglishFile() {
  std::ifstream in(QV_LANGUAGES_DIR "/english.lng", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Every key the program looks up.
std::vector<int> ProgramKeys() {
  // Each key listed here and in the ranges below has exactly four digits. The entry check relies
  // on that when it looks for "=" four bytes past the start of a key.
  std::vector<int> keys = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1011, 1012, 1100, 2000, 2001, 2002,
                           2010, 2500, 2501, 2502, 2600, 2700, 3100, 3200, 6300, 7000, 7200, 7300};
  // Both ends are included: range(2100, 2107) adds eight keys.
  auto range = [&](int first, int last) {
    for (int k = first; k <= last; ++k) keys.push_back(k);
  };
  range(2100, 2107);
  range(2200, 2206);
  range(2300, 2302);
  range(2400, 2404);
  range(2800, 2805);
  range(2901, 2907);
  range(3001, 3006);
  range(4001, 4007);
  range(5001, 5012);
  range(6001, 6012);
  range(6101, 6107);
  range(6201, 6207);
  range(7001, 7012);
  range(7101, 7107);
  return keys;
}

TEST(EnglishLanguage, EveryKeyIsItsOwnEntryWithCrLfLineEnds) {
  const std::string text = ReadEnglishFile();
  ASSERT_FALSE(text.empty()) << "languages/english.lng not found";
  // The at > 0 test comes first so that an LF at byte 0 fails the assertion instead of reading
  // before the text.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "LF without CR at byte " << at;
  }
  // Read as unsigned char, because where plain char is signed a byte such as 0xC0 would be
  // negative and pass the comparison.
  for (unsigned char c : text) ASSERT_TRUE(c < 0x80) << "the file is plain ASCII";
  for (int key : ProgramKeys()) {
    const std::string digits = std::to_string(key);
    // A bare substring search, so digits inside an earlier value or a longer number are met first.
    // With "12100=" ahead of "2100=", key 2100 would be found after a "1" rather than after a line
    // end, and the check below fails.
    size_t first = text.find(digits);
    ASSERT_NE(first, std::string::npos) << key;
    // The first occurrence must be the entry itself: at a line start and followed by "=".
    EXPECT_TRUE(first == 0 || text[first - 1] == '\n') << key << " is shadowed by earlier digits";
    EXPECT_EQ(text.compare(first + 4, 1, "="), 0) << key;
    std::string value;
    ASSERT_TRUE(FindKeyInText(text, key, value)) << key;
    EXPECT_FALSE(value.empty()) << key;
  }
}

// Gives the same moment on every call, so the composed lines don't depend on the day the tests
// run.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(LocalTime t) : t_(t) {}
  LocalTime Now() override { return t_; }

 private:
  LocalTime t_;
};

// The core is built from the addresses of the members above it. They must stay declared before it,
// so that they are constructed first and destroyed last.
struct EnglishCore {
  MemoryRegistry registry;
  MemoryFileSystem files;
  BuiltinStringSource strings;
  FixedClock clock{LocalTime{2001, 11, 10, 6, 12, 0, 0}};  // Saturday 10 November 2001
  ReminderCore core{CorePorts{&registry, &files, &strings, &clock, "C:\\QV\\quilvesp.exe"}};
  EnglishCore() {
    // The file has to be in the folder, and both settings filled in, before LoadLanguage runs;
    // folder and file name together give this path.
    files.files["C:\\QV\\Lang\\english.lng"] = ReadEnglishFile();
    core.Settings.Languages = "C:\\QV\\Lang";
    core.Settings.LangFile = "english.lng";
    core.LoadLanguage();
  }
};

TEST(EnglishLanguage, ReplacesTheWordsNamesAndMenu) {
  EnglishCore e;
  ASSERT_TRUE(e.core.Language.Text.LanguageInUse);
  const EngineWords& w = e.core.Language.Words;
  EXPECT_EQ(w.Today, "Today");
  EXPECT_EQ(w.In, "In");
  // Months count from 0, so index 10 is the eleventh month; weekdays start with Sunday at 0, which
  // puts Saturday at 6.
  EXPECT_EQ(w.MonthNames[10], "November");
  EXPECT_EQ(w.WeekdayNames[0], "Sun");
  EXPECT_EQ(w.WeekdayParseNames[6], "Sat");
  EXPECT_EQ(w.TodayMarker, ";TODAY:");
  EXPECT_EQ(e.core.Language.DateOrder, 1);
  EXPECT_EQ(e.core.Language.CharacterSet, 1);
  EXPECT_EQ(e.core.Language.MenuTexts.size(), 10u);  // the eight of the menu, «Импорт...» and "Add..."
  EXPECT_EQ(ControlText(e.core.Language.Text, 2002, "built-in"), "Cancel");

  // The folder holds a single file, yet two entries are expected: English comes second, and
  // passing its file name makes index 1 the selected one.
  LanguageList list = ListLanguages(e.files, "C:\\QV\\Lang", "english.lng", e.core.ResourceText(63));
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[1].displayName, "English");
  EXPECT_EQ(list.selected, 1);
}

struct RuleCase {
  int n;
  const char* word;
};

TEST(EnglishLanguage, PluralsAndOrdinals) {
  EnglishCore e;
  // RuleMatch returns an index into the rule list. Only 1 takes the singular here; 21 and 101
  // guard against a rule that looks at the last digit alone.
  const RuleCase plurals[] = {{1, "day"}, {2, "days"}, {5, "days"}, {11, "days"}, {21, "days"}, {101, "days"}};
  for (const RuleCase& c : plurals) {
    EXPECT_EQ(e.core.Language.Words.PluralRules[RuleMatch(e.core.Language.Words.PluralRules, c.n)].word, c.word) << c.n;
  }
  // The last digit decides except for 11, 12 and 13, and the exception repeats in each hundred:
  // 111 and 1011 take "th" while 121 and 1001 take "st".
  const RuleCase ordinals[] = {{1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},    {10, "th"},  {11, "th"},
                               {12, "th"},  {13, "th"},  {14, "th"},  {20, "th"},   {21, "st"},  {22, "nd"},
                               {23, "rd"},  {31, "st"},  {100, "th"}, {101, "st"},  {102, "nd"}, {111, "th"},
                               {112, "th"}, {113, "th"}, {121, "st"}, {1001, "st"}, {1011, "th"}};
  for (const RuleCase& c : ordinals) {
    EXPECT_EQ(e.core.Language.Words.OrdinalRules[RuleMatch(e.core.Language.Words.OrdinalRules, c.n)].word, c.word)
        << c.n;
  }
}

TEST(EnglishLanguage, ComposesEnglishLines) {
  EnglishCore e;
  e.files.files["C:\\dates.txt"] =
      "9.11 Anna\r\n10.11.1970 Ivan\r\n11.11 Peter\r\n12.11 Oleg\r\n15.11 Olga\r\n1.12 Sergei\r\n"
      "10.11.1999 Second\r\n10.11.1988 Thirteenth\r\n10.11.1980 Twenty-first\r\n";
  std::vector<DateFileEntry> list(1);
  list[0].path = "C:\\dates.txt";
  MessagePane pane;
  std::string title;
  e.core.Files.TodayEntries.clear();
  // The 4 returned matches the four lines marked "+Today". Dates are read day first but printed
  // month first, so 12.11 appears as (11.12). Years are counted up to the clock's 2001: 1970 gives
  // 31st, 1988 gives 13th. Entries without a year get no anniversary, and 1.12 lies 20 + 1 = 21
  // days ahead.
  EXPECT_EQ(e.core.ComposeList(list, pane, title, 30), 4);
  EXPECT_EQ(pane.text,
            "Yesterday Anna\r\n"
            "+Today Ivan (31st anniversary)\r\n"
            "+Today Second (2nd anniversary)\r\n"
            "+Today Thirteenth (13th anniversary)\r\n"
            "+Today Twenty-first (21st anniversary)\r\n"
            "Tomorrow Peter\r\n"
            "In 2 days (11.12) Oleg\r\n"
            "In 5 days (11.15) Olga\r\n"
            "In 21 days (12.01) Sergei\r\n");
  // The title takes only today's names, in file order.
  EXPECT_EQ(title, "Today Ivan | Second | Thirteenth | Twenty-first");
}

}  // namespace
}  // namespace qv
