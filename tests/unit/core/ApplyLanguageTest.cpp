// The start-up replacements of a language file: rule sequences, the engine's words, numbers,
// menu captions, and the core's reading of the file the settings name.
#include <gtest/gtest.h>

#include "engine/ApplyLanguage.h"
#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"

namespace qv {
namespace {

using test::MemoryFileSystem;
using test::MemoryRegistry;
using test::U;

// Language file contents written in the tests are loaded into a TextTable and applied at three
// levels. ReadRuleSequence changes one rule list, ApplyLanguage changes a whole set of words,
// numbers and menu captions, and ReminderCore finds the file through its settings before applying
// it. Each test starts from the built-in values, so a value that stays the same shows that a
// missing key left it alone. Rule lists are compared as text, through Show.
TextTable TableOf(const std::string& content) {
  MemoryFileSystem files;
  files.files["x.lng"] = content;
  TextTable table;
  // EXPECT rather than ASSERT, because a fatal check cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(table.LoadLanguageFile(files, "x.lng"));
  table.LanguageInUse = true;
  return table;
}

// Six pairs of pattern and word. The list serves both as the start of the sequence tests and as
// the expected value where the plural rules must stay untouched.
std::vector<Rule> BuiltinPlurals() { return ParseRulePairs(U("1?,дней,*1,день,*2,дня,*3,дня,*4,дня,*,дней"), 6); }

// The brackets and the bar keep empty parts visible: a pair with neither pattern nor word shows as
// [|], and no pair at all as an empty string.
std::string Show(const std::vector<Rule>& rules) {
  std::string s;
  for (const Rule& r : rules) s += "[" + test::Show(r.pattern) + "|" + test::Show(r.word) + "]";
  return s;
}

struct SequenceCase {
  const char* name;
  std::string file;
  std::string expected;  // Show() of the resulting list
};

TEST(RuleSequence, ReplacesKeepsOrExtendsTheBuiltInList) {
  const std::string builtin = Show(BuiltinPlurals());
  const SequenceCase cases[] = {
      {"a first pair replaces the list", "3100=*0001,day\r\n3101=*,days\r\n", "[*0001|day][*|days]"},
      {"the word keeps further commas", "3100=*,st,nd\r\n", "[*|st,nd]"},
      {"a first key without a comma keeps the list and the next pair is appended", "3100=nothing\r\n3101=*7,seven\r\n",
       builtin + "[*7|seven]"},
      {"a later value without a comma is skipped and the sequence goes on", "3100=a,b\r\n3101=skipped\r\n3102=c,d\r\n",
       "[a|b][c|d]"},
      {"the sequence stops at the first missing key", "3100=a,b\r\n3101=c,d\r\n3103=e,f\r\n", "[a|b][c|d]"},
      {"without the first key later keys are not read", "3101=*,days\r\n3102=*1,day\r\n", builtin},
      {"an empty first value keeps the list", "3100=\r\n3101=x,y\r\n", builtin + "[x|y]"},
      {"an empty pattern and an empty word are a pair", "3100=,\r\n", "[|]"},
  };
  for (const SequenceCase& c : cases) {
    // A new list for each case, because ReadRuleSequence changes the one it is given.
    std::vector<Rule> rules = BuiltinPlurals();
    ReadRuleSequence(TableOf(c.file), 3100, rules);
    EXPECT_EQ(Show(rules), c.expected) << c.name;
  }
}

TEST(RuleSequence, ASequenceOfEveryKeyEndsAtTheLastFourDigitKey) {
  std::string file;
  // Ten keys without a gap up to 9999, so no missing key below the limit ends the sequence early.
  for (int key = 9990; key <= 9999; ++key) file += std::to_string(key) + "=*,w" + std::to_string(key) + "\r\n";
  std::vector<Rule> rules;
  ReadRuleSequence(TableOf(file), 9990, rules);
  ASSERT_EQ(rules.size(), 10u);
  EXPECT_EQ(rules.back().word, "w9999");
}

// Holds the variables that ApplyLanguage writes to, filled with the built-in words and known
// numbers. After Apply the tests read the results from these same members, so LanguageTargets has
// to refer to them and not copy them.
struct Targets {
  EngineWords words;
  int dateOrder = 0;
  int characterSet = 204;
  std::vector<MenuTextChange> menu;
  Targets() {
    BuiltinStringSource strings;
    words = BuildEngineWords(strings);
  }
  void Apply(const TextTable& table) { ApplyLanguage(table, LanguageTargets{words, dateOrder, characterSet, menu}); }
};

TEST(ApplyLanguage, ReplacesOnlyWhatTheFileHolds) {
  Targets t;
  t.Apply(TableOf("1000=Partial\r\n3002=Today\r\n6003=March\r\n6105=Thu\r\n6300=-1\r\n"));
  EXPECT_EQ(t.words.Today, "Today");
  // Month keys start at 6001, so 6003 is index 6003 - 6001 = 2.
  EXPECT_EQ(t.words.MonthNames[2], "March");
  // In the same way 6105 - 6101 = 4, the fifth weekday.
  EXPECT_EQ(t.words.WeekdayNames[4], "Thu");
  EXPECT_EQ(t.dateOrder, -1);
  // Everything else keeps its built-in value; a missing key never clears a text.
  EXPECT_EQ(t.words.Yesterday, U("Вчера"));
  EXPECT_EQ(t.words.MonthNames[1], U("февраля"));
  // The weekday names used for parsing have their own keys, from 6201 on, so key 6105 must not
  // reach them.
  EXPECT_EQ(t.words.WeekdayParseNames[4], U("Чт"));
  EXPECT_EQ(t.words.TodayMarker, U(";СЕГОДНЯ:"));
  EXPECT_EQ(t.words.OrthodoxEaster, U("Пасха"));
  EXPECT_EQ(t.characterSet, 204);
  EXPECT_EQ(Show(t.words.PluralRules), Show(BuiltinPlurals()));
  EXPECT_TRUE(t.menu.empty());
}

TEST(ApplyLanguage, EveryTargetFromItsKey) {
  std::string file = "1000=Full\r\n";
  // The number in each text is its place counted from 1, so a shift by one key would show at the
  // first or last entry.
  for (int i = 0; i < 12; ++i) file += std::to_string(6001 + i) + "=M" + std::to_string(i + 1) + "\r\n";
  for (int i = 0; i < 7; ++i) file += std::to_string(6101 + i) + "=D" + std::to_string(i + 1) + "\r\n";
  for (int i = 0; i < 7; ++i) file += std::to_string(6201 + i) + "=P" + std::to_string(i + 1) + "\r\n";
  file +=
      "3001=Y\r\n3002=T\r\n3003=M\r\n3004=In\r\n3005=ann\r\n3006=ds\r\n"
      "2901=;D:\r\n2902=;Y:\r\n2903=;T:\r\n2904=;M:\r\n2905=;P:\r\n2906=;C:\r\n2907=;B:\r\n"
      "5011=Dates:\r\n5012=Events:\r\n6300=\r\n7300=Orthodox Easter\r\n1100=0\r\n"
      "3200=1?,th\r\n3201=*1,st\r\n"
      "1012=Choose...\r\n1011=Normal\r\n1002=Skin\r\n1001=Settings...\r\n";
  Targets t;
  // Neither the initial 0 nor a value from the file, so the 0 expected below proves that the empty
  // entry was applied and not skipped.
  t.dateOrder = 5;
  t.Apply(TableOf(file));
  EXPECT_EQ(t.words.MonthNames[0], "M1");
  EXPECT_EQ(t.words.MonthNames[11], "M12");
  EXPECT_EQ(t.words.WeekdayNames[0], "D1");
  EXPECT_EQ(t.words.WeekdayNames[6], "D7");
  EXPECT_EQ(t.words.WeekdayParseNames[0], "P1");
  EXPECT_EQ(t.words.WeekdayParseNames[6], "P7");
  // Six words joined in one comparison: each text differs, so two keys exchanged would change the
  // result.
  EXPECT_EQ(t.words.Yesterday + t.words.Today + t.words.Tomorrow + t.words.In + t.words.Anniversary + t.words.Days,
            "YTMInannds");
  EXPECT_EQ(t.words.DescriptionMarker + t.words.YesterdayMarker + t.words.TodayMarker + t.words.TomorrowMarker +
                t.words.PeriodMarker + t.words.ColourMarker + t.words.SecondColourMarker,
            ";D:;Y:;T:;M:;P:;C:;B:");
  EXPECT_EQ(t.words.DatesLabel, "Dates:");
  EXPECT_EQ(t.words.EventsLabel, "Events:");
  EXPECT_EQ(t.dateOrder, 0);  // an empty value has no digits
  EXPECT_EQ(t.words.OrthodoxEaster, "Orthodox Easter");
  // Key 7300 renames only the Orthodox feast; the Western one must not take over its text.
  EXPECT_EQ(t.words.WesternEaster, "Easter");
  // A written 0 is a value like any other and replaces the 204 from Targets.
  EXPECT_EQ(t.characterSet, 0);
  EXPECT_EQ(Show(t.words.OrdinalRules), "[1?|th][*1|st]");
  EXPECT_EQ(Show(t.words.PluralRules), Show(BuiltinPlurals()));

  // Menu captions come in key order, whatever their order in the file.
  using T = MenuTextChange::Target;
  // The keys are not the command numbers: 1001, 1011 and 1012 change commands 1007, 1008 and
  // 10009, while 1002 changes the item at position 3.
  const std::vector<MenuTextChange> menu = {{T::Command, 1007, "Settings..."},
                                            {T::Position, 3, "Skin"},
                                            {T::Command, 1008, "Normal"},
                                            {T::Command, 10009, "Choose..."}};
  EXPECT_EQ(t.menu, menu);
}

// The core reads the file the settings name and applies it; a missing file changes nothing.
struct CoreFixture {
  MemoryRegistry registry;
  MemoryFileSystem files;
  BuiltinStringSource strings;
  // Built from the addresses of the three members before it, so it must stay below them.
  ReminderCore core{CorePorts{&registry, &files, &strings, nullptr, "C:\\QV\\quilvesp.exe"}};
};

TEST(CoreLanguage, LoadsTheFileNamedByTheSettings) {
  CoreFixture f;
  f.files.files["C:\\QV\\Lang\\english.lng"] = "1000=English\r\n3002=Today\r\n1005=Exit\r\n6300=1\r\n";
  f.core.Settings.Languages = "C:\\QV\\Lang";
  f.core.Settings.LangFile = "english.lng";
  f.core.LoadLanguage();
  EXPECT_TRUE(f.core.Language.Text.LanguageInUse);
  // The folder is set without a closing backslash; the join adds it.
  EXPECT_EQ(f.core.Language.Text.Path, "C:\\QV\\Lang\\english.lng");
  EXPECT_EQ(f.core.Language.Words.Today, "Today");
  EXPECT_EQ(f.core.Language.DateOrder, 1);
  // Only key 1005 of the four in the file is a menu caption, so exactly one change is expected.
  ASSERT_EQ(f.core.Language.MenuTexts.size(), 1u);
  EXPECT_EQ(f.core.Language.MenuTexts[0], (MenuTextChange{MenuTextChange::Target::Command, 1003, "Exit"}));
}

TEST(CoreLanguage, MissingFileOrNoLangFileKeepsTheBuiltInTexts) {
  for (const char* langFile : {"gone.lng", ""}) {
    CoreFixture f;
    // A usable file lies in the folder, but the settings do not name it: the core must not pick it
    // up by itself.
    f.files.files["C:\\QV\\Lang\\english.lng"] = "1000=English\r\n3002=Today\r\n";
    f.core.Settings.Languages = "C:\\QV\\Lang";
    f.core.Settings.LangFile = langFile;
    f.core.LoadLanguage();
    EXPECT_FALSE(f.core.Language.Text.LanguageInUse) << langFile;
    EXPECT_EQ(f.core.Language.Words.Today, U("Сегодня")) << langFile;
    EXPECT_TRUE(f.core.Language.MenuTexts.empty()) << langFile;
  }
  CoreFixture f;
  // A file that cannot be found is reported by the result, which the empty file below does not
  // share: success depends on the file being there, not on its having any keys.
  EXPECT_FALSE(f.core.ApplyLanguageFile("C:\\nowhere.lng"));
  f.files.files["C:\\a.lng"] = "";
  EXPECT_TRUE(f.core.ApplyLanguageFile("C:\\a.lng"));
  EXPECT_TRUE(f.core.Language.Text.LanguageInUse);  // an empty file is still a language in use
}

TEST(CoreLanguage, LoadSettingsAppliesTheLanguageAfterTheAphorisms) {
  CoreFixture f;
  const std::string key = "SOFTWARE\\Vornell\\Q!v\\3.x";
  // The tests above set these two settings directly; here they come from the registry, so
  // LoadSettings must read them before it looks for the language file.
  f.registry.SetString(RegistryRoot::CurrentUser, key, "Languages", "C:\\QV\\Lang");
  f.registry.SetString(RegistryRoot::CurrentUser, key, "LangFile", "english.lng");
  f.files.files["C:\\QV\\Lang\\english.lng"] = "1000=English\r\n3003=Tomorrow\r\n";
  ASSERT_TRUE(f.core.LoadSettings());
  EXPECT_TRUE(f.core.Language.Text.LanguageInUse);
  EXPECT_EQ(f.core.Language.Words.Tomorrow, "Tomorrow");
  TickerState ticker;
  f.core.NextAphorism(ticker);  // no aphorism files: the greeting of a language in use
  EXPECT_EQ(ticker.Text, "Authors of QUILLET! vespera greet You!");
}

}  // namespace
}  // namespace qv
