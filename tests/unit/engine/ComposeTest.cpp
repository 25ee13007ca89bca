// Composition of a pane: the line layouts of every mode, the order of the lines, the title,
// the today entries, the rule lists and the link markup.
#include <gtest/gtest.h>

#include "tests/unit/engine/EngineTestSupport.h"

namespace qv {
namespace {

using test::Composer;
using test::D;
using test::Show;
using test::U;

// Composes panes from small in-memory lists and compares the finished lines, title, today entries,
// links and colour indices. A test sets the options and files of a Composer, calls Run, which
// returns the number of entries that fall on today, and then reads the results from the same
// object. The closing tests call ParseLinks and RuleMatch directly, the helpers for link markup
// and for choosing word forms by number. The Mode values are bits, so a row can join several with
// |.
enum Mode { kNormal = 0, kShort = 1, kShowDay = 2, kMonthFirst = 4, kThousand = 8 };

// Yesterday, today and tomorrow have words of their own; from two days on the line gives the count
// and the date. The short form gives a signed offset instead. A leading plus marks today in both.
// The number in brackets is the year difference, 2001 - 1970 = 31, and is left out when it would
// be 0, as for the entry dated 10.11.2001.
TEST(ComposeList, LineLayoutsOnTenthOfNovember2001) {
  struct Row {
    const char* entry;
    int mode;
    int period;
    CalendarDate today;
    const char* line;
  } rows[] = {
      {"9.11 Анна", kNormal, 20, test::ExampleDay(), "Вчера Анна"},
      {"9.11 Анна", kShort, 20, test::ExampleDay(), " -1 Анна"},
      {"10.11.1970 Иван", kNormal, 20, test::ExampleDay(), "+Сегодня Иван (31-я годовщина)"},
      {"10.11.1970 Иван", kShort, 20, test::ExampleDay(), "+ 0 Иван (31)"},
      {"11.11 Пётр", kNormal, 20, test::ExampleDay(), "Завтра Пётр"},
      {"11.11 Пётр", kShort, 20, test::ExampleDay(), " +1 Пётр"},
      {"12.11 Олег", kNormal, 20, test::ExampleDay(), "Через 2 дня (12.11) Олег"},
      {"15.11 Ольга", kNormal, 20, test::ExampleDay(), "Через 5 дней (15.11) Ольга"},
      {"15.11 Ольга", kShowDay, 20, test::ExampleDay(), "Через 5 дней (15.11, Чт) Ольга"},
      {"15.11 Ольга", kMonthFirst, 20, test::ExampleDay(), "Через 5 дней (11.15) Ольга"},
      {"15.11 Ольга", kMonthFirst | kShowDay, 20, test::ExampleDay(), "Через 5 дней (11.15, Чт) Ольга"},
      {"15.11 Ольга", kShort, 20, test::ExampleDay(), " +5 (15.11) Ольга"},
      {"15.11 Ольга", kShort | kShowDay, 20, test::ExampleDay(), " +5 (15.11, Чт) Ольга"},
      {"15.11 Ольга", kShort | kMonthFirst, 20, test::ExampleDay(), " +5 (11.15) Ольга"},
      {"15.11 Ольга", kShort | kMonthFirst | kShowDay, 20, test::ExampleDay(), " +5 (11.15, Чт) Ольга"},
      {"1.12 Сергей", kNormal, 30, test::ExampleDay(), "Через 21 день (1.12) Сергей"},
      {"5.12 Вера", kMonthFirst, 30, test::ExampleDay(), "Через 25 дней (12.05) Вера"},
      {"15.03.1990 Иван", kThousand, 20, D(2001, 2, 25), "+Сегодня Иван (4000 дней)"},
      {"15.03.1990 Иван", kThousand | kShort, 20, D(2001, 2, 25), "+ 0 Иван (4000)"},
      {"15.11.2000 Ира", kNormal, 20, test::ExampleDay(), "Через 5 дней (15.11) Ира (1-я годовщина)"},
      {"10.11.2001 Новое", kNormal, 20, test::ExampleDay(), "+Сегодня Новое"},
      {"9.11 ", kNormal, 20, test::ExampleDay(), "Вчера "},
  };
  for (const auto& r : rows) {
    Composer c;
    c.shortFormat = r.mode & kShort;
    c.showDay = r.mode & kShowDay;
    // Month-first dates pad the day to two digits, so 5.12 shows as 12.05, while day-first dates
    // aren't padded: 1.12 stays 1.12.
    c.dateOrder = (r.mode & kMonthFirst) ? 1 : 0;
    // 25 February 2001 is day 4000 after 15 March 1990, so the entry counts as today's. Its yearly
    // date is only 18 days ahead, inside the period of 20, yet just the one line for today is
    // expected.
    c.thousand = r.mode & kThousand;
    c.today = r.today;
    c.AddFile("C:\\d.txt", std::string(r.entry) + "\r\n");
    // The entries for December lie 21 and 25 days ahead, so their rows need a period of 30.
    c.Run(r.period);
    // Comparing the whole list also proves that the entry gave exactly one line.
    EXPECT_EQ(c.Lines(), std::vector<std::string>{r.line}) << r.entry << " mode " << r.mode;
  }
}

TEST(ComposeList, TodayHeaderReachesLineAndTitle) {
  Composer c;
  // Each header text goes between the day word and the entry. The one for tomorrow also serves
  // later days, as the entry five days ahead shows.
  c.AddFile("C:\\d.txt",
            ";СЕГОДНЯ:Юбилей \r\n;ВЧЕРА:был \r\n;ЗАВТРА:будет \r\n10.11.1970 Иван\r\n9.11 Анна\r\n"
            "11.11 Пётр\r\n15.11 Ольга\r\n");
  EXPECT_EQ(c.Run(), 1);
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"Вчера был Анна", "+Сегодня Юбилей Иван (31-я годовщина)",
                                                 "Завтра будет Пётр", "Через 5 дней (15.11) будет Ольга"}));
  // The title takes today's line without the leading plus and without the anniversary.
  EXPECT_EQ(Show(c.title), "Сегодня Юбилей Иван");
}

TEST(ComposeList, MixedLineEndsEndLinesWhereWritten) {
  // A lone CR ends the header line, a lone LF the entry: neither reaches a composed line.
  Composer c;
  c.AddFile("C:\\d.txt", ";СЕГОДНЯ:Юбилей \r\r\n\r\n10.11 Иван\n11.11 Пётр\r12.11 Олег\r\n");
  c.Run();
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"+Сегодня Юбилей Иван", "Завтра Пётр", "Через 2 дня (12.11) Олег"}));
  EXPECT_EQ(test::LineDays(c.pane), (std::vector<int>{0, 1, 2}));
}

TEST(ComposeList, OrderByOffsetThenFileThenLine) {
  Composer c;
  c.AddFile("C:\\a.txt", "15.11 A15\r\n11.11 A11\r\n9.11 A9\r\n10.11 A10\r\n12.11 A12a\r\n12.11 A12b");
  c.AddFile("C:\\b.txt", "10.11 B10\r\n9.11 B9\r\n12.11 B12\r\n");
  c.Run();
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"Вчера A9", "Вчера B9", "+Сегодня A10", "+Сегодня B10", "Завтра A11",
                                                 "Через 2 дня (12.11) A12a", "Через 2 дня (12.11) A12b",
                                                 "Через 2 дня (12.11) B12", "Через 5 дней (15.11) A15"}));
  EXPECT_EQ(test::LineFiles(c.pane), (std::vector<int>{0, 1, 0, 1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(test::LineDays(c.pane), (std::vector<int>{-1, -1, 0, 0, 1, 2, 2, 2, 5}));
}

TEST(ComposeList, DaysBeyondAYearKeepTheirOrder) {
  // A file's own long period lets an Easter entry fall more than a year ahead: its day passed
  // two days ago, and next year's Easter (5 May 2002) comes three weeks later in the year.
  Composer c;
  c.shortFormat = true;
  c.AddFile("C:\\a.txt",
            ";ПЕРИОД:3000\r\nПасха+207 far\r\n11.11 near\r\nПасха+100 middle\r\n"
            "Пасха+207 far too\r\n9.11 past\r\n");
  c.Run();
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{" -1 past", " +1 near", " +276 (13.08) middle", " +383 (28.11) far",
                                                 " +383 (28.11) far too"}));
}

TEST(ComposeList, LinksMarksAndColoursMoveWithTheirLines) {
  // Lines written in another order than their days: each link, today mark and colour index
  // must follow its line to its place in the pane.
  Composer c;
  c.AddFile("C:\\a.txt", "12.11 <link=x>far</link> away\r\n10.11 now <link=y>here</link>\r\n");
  c.AddFile("C:\\b.txt", "10.11 <link=z>also</link>\r\n9.11 past\r\n");
  EXPECT_EQ(c.Run(), 2);
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"Вчера past", "+Сегодня now here", "+Сегодня also",
                                                 "Через 2 дня (12.11) far away"}));
  EXPECT_EQ(test::LineFiles(c.pane), (std::vector<int>{1, 0, 1, 0}));
  const std::string& text = c.pane.text;
  std::vector<std::string> shown, targets;
  for (const PaneLink& link : c.pane.links) {
    shown.push_back(text.substr(link.start, link.end - link.start));
    targets.push_back(link.target);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"here", "also", "far"}));
  EXPECT_EQ(targets, (std::vector<std::string>{"y", "z", "x"}));
  ASSERT_EQ(c.todayEntries.size(), 2u);
  EXPECT_EQ(test::MarkPosition(c.pane, 0), static_cast<int>(text.find(U("+Сегодня now"))));
  EXPECT_EQ(test::MarkPosition(c.pane, 1), static_cast<int>(text.find(U("+Сегодня also"))));
}

TEST(ComposeList, AWordHoldingALineBreakStaysInItsLine) {
  Composer c;
  c.words.Tomorrow = U("За\r\nвтра");
  c.AddFile("C:\\a.txt", "11.11 one\r\n11.11 two\r\n");
  c.Run();
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"За \nвтра one", "За \nвтра two"}));
  EXPECT_EQ(c.pane.lines.size(), 2u);
}

TEST(ComposeList, SameEntryInTwoFilesKeepsEachFilesHeadersAndColours) {
  Composer c;
  c.AddFile("C:\\a.txt", ";ЗАВТРА:[a] \r\n;ФОН:1,2,3\r\n11.11 X\r\n");
  c.AddFile("C:\\b.txt", ";ЗАВТРА:[b] \r\n;ФОН:4,5,6\r\n11.11 X\r\n");
  c.Run();
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"Завтра [a] X", "Завтра [b] X"}));
  EXPECT_EQ(test::LineFiles(c.pane), (std::vector<int>{0, 1}));
  ASSERT_EQ(c.pane.colourEntries.size(), 2u);
  EXPECT_EQ(c.pane.colourEntries[0].base, 1u + 256u * 2u + 65536u * 3u);
  EXPECT_EQ(c.pane.colourEntries[1].base, 4u + 256u * 5u + 65536u * 6u);
}

TEST(ComposeList, TodayEntriesPointIntoTheirOwnFiles) {
  Composer c;
  c.AddFile("C:\\a.txt", "1.1 x\r\n  10.11 first\r\n");
  c.AddFile("C:\\b.txt", ";СЕГОДНЯ:[b] \r\n\t10.11 second");
  c.AddFile("C:\\c.txt", "10.11 third\r\n");
  EXPECT_EQ(c.Run(), 3);
  ASSERT_EQ(c.todayEntries.size(), 3u);
  const TodayEntry& a = c.todayEntries[0];
  EXPECT_EQ(a.path, "C:\\a.txt");
  EXPECT_EQ(a.offset, 7);
  EXPECT_EQ(a.lineText, "  10.11 first");
  const TodayEntry& b = c.todayEntries[1];
  EXPECT_EQ(b.path, "C:\\b.txt");
  EXPECT_EQ(b.offset, static_cast<int>(U(";СЕГОДНЯ:[b] \r\n").size()));
  EXPECT_EQ(b.lineText, "\t10.11 second");
  EXPECT_EQ(c.todayEntries[2].offset, 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(c.pane.text[static_cast<size_t>(test::MarkPosition(c.pane, k))], '+');
  EXPECT_EQ(Show(c.title), "Сегодня first | [b] second | third");
}

// The word from the language file is used only when a language is in use and the file has the key;
// in the other cases the built-in word stands.
TEST(ComposeList, TitleWordOfTheLanguageFile) {
  struct Row {
    bool languageInUse;
    std::optional<std::string> word;
    const char* title;
  } rows[] = {
      {false, std::nullopt, "Сегодня a | b"},
      {true, std::nullopt, "Сегодня a | b"},  // the language file lacks the key
      {true, std::string("Today:"), "Today: a | b"},
      {false, std::string("Today:"), "Сегодня a | b"},
  };
  for (const Row& r : rows) {
    Composer c;
    c.languageInUse = r.languageInUse;
    c.titleWord = r.word;
    c.AddFile("C:\\a.txt", "10.11 a\r\n10.11 b\r\n");
    c.Run();
    EXPECT_EQ(Show(c.title), r.title);
  }
}

TEST(ComposeList, EmptyAndUnreadableListsGiveNothing) {
  Composer c;
  c.pane.links.push_back(PaneLink{});
  c.pane.lines.push_back(PaneLine{3});
  EXPECT_EQ(c.Run(), 0);
  EXPECT_TRUE(c.pane.text.empty());
  EXPECT_TRUE(c.pane.links.empty());
  EXPECT_TRUE(c.pane.lines.empty());
  EXPECT_TRUE(c.pane.colourEntries.empty());

  c.AddFile("C:\\locked.txt", "10.11 x\r\n");
  c.files.unreadable.insert("C:\\locked.txt");
  c.AddFile("C:\\ok.txt", "10.11 y\r\n");
  EXPECT_EQ(c.Run(), 1);
  EXPECT_EQ(c.Lines(), std::vector<std::string>{"+Сегодня y"});
  EXPECT_EQ(test::LineFiles(c.pane), std::vector<int>{1});
  EXPECT_EQ(c.pane.colourEntries.size(), 2u);
}

TEST(ComposeList, LinksSpanTheShownTextInTheFinalLine) {
  Composer c;
  c.AddFile("C:\\a.txt",
            "11.11 see <link=http://a>A site</link> and <LINK=b.txt>B</link>!\r\n"
            "11.11 </link> stays\r\n");
  c.Run();
  // Stops the test here if the count is wrong, since the checks below index into the lines.
  ASSERT_EQ(c.Lines().size(), 2u);
  EXPECT_EQ(c.Lines()[0], "Завтра see A site and B!");
  // A closing tag without an opening one is plain text and stays in the line.
  EXPECT_EQ(c.Lines()[1], "Завтра </link> stays");
  ASSERT_EQ(c.pane.links.size(), 2u);
  const std::string& text = c.pane.text;
  EXPECT_EQ(text.substr(c.pane.links[0].start, c.pane.links[0].end - c.pane.links[0].start), "A site");
  EXPECT_EQ(c.pane.links[0].target, "http://a");
  EXPECT_EQ(text.substr(c.pane.links[1].start, c.pane.links[1].end - c.pane.links[1].start), "B");
  EXPECT_EQ(c.pane.links[1].target, "b.txt");
}

// A tag is known in all lower or all upper case, so <Link= stays as text. The target runs to the
// last > before the closing tag, as in a>b. With nested links the inner tags are taken out first,
// so the outer span covers the text without them: xyz.
TEST(ParseLinks, Markup) {
  struct Row {
    const char* text;
    const char* shown;
    std::vector<std::pair<std::string, std::string>> links;  // shown span, target
  } rows[] = {
      {"<link=a>x</link><link=b>y</link>", "xy", {{"x", "a"}, {"y", "b"}}},
      {"<LINK=A>x</LINK> <link=b>y</LINK>", "x y", {{"x", "A"}, {"y", "b"}}},
      {"no </link> opening", "no </link> opening", {}},
      {"<link=a>never closed", "<link=a>never closed", {}},
      {"<link=a>b>c</link>", "c", {{"c", "a>b"}}},
      {"<link=>empty</link>", "empty", {{"empty", ""}}},
      {"<Link=a>x</link>", "<Link=a>x</link>", {}},
      // Nested and out-of-order tags: the inner link is found first and moves with the text.
      {"<link=a>x<link=b>y</link>z</link>", "xyz", {{"y", "b"}, {"xyz", "a"}}},
      {"<link=a>1<link=b>2<link=c>3</link>4</link>5</link>6", "123456", {{"3", "c"}, {"234", "b"}, {"12345", "a"}}},
  };
  for (const Row& r : rows) {
    std::vector<PaneLink> links;
    // The 10 stands for text already in the pane. It is added to every position, so the check
    // below takes it off the start again.
    const std::string shown = ParseLinks(r.text, 10, links);
    EXPECT_EQ(shown, r.shown) << r.text;
    ASSERT_EQ(links.size(), r.links.size()) << r.text;
    for (size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(shown.substr(links[i].start - 10, links[i].end - links[i].start), r.links[i].first) << r.text;
      EXPECT_EQ(links[i].target, r.links[i].second) << r.text;
    }
  }
  EXPECT_EQ(LastIndexOf("a>b>c", ">"), 3u);
  EXPECT_EQ(LastIndexOf("abc", ">"), std::string_view::npos);
}

// The last two digits must decide before the last one: 2, 22 and 102 share a form, but 12 and 112
// belong with 5 and 20.
TEST(RuleMatch, BuiltinPluralAndOrdinalRules) {
  const EngineWords& w = test::BuiltinWords();
  const std::pair<std::vector<int>, const char*> plural[] = {
      {{2, 3, 4, 22, 23, 24, 102}, "дня"},
      {{21, 31, 101}, "день"},
      {{5, 6, 10, 11, 12, 14, 19, 20, 25, 30, 111, 112, 113, 114}, "дней"},
  };
  for (const auto& [numbers, word] : plural) {
    // The returned index is used unchecked, which works as long as the rule list isn't empty.
    for (int n : numbers) EXPECT_EQ(Show(w.PluralRules[RuleMatch(w.PluralRules, n)].word), word) << n;
  }
  for (int n : {1, 2, 11, 31, 1931}) EXPECT_EQ(Show(w.OrdinalRules[RuleMatch(w.OrdinalRules, n)].word), "-я") << n;
}

TEST(RuleMatch, PatternForms) {
  const std::vector<Rule> rules = {{"", "empty"},      {"abc", "letters"},  {"*01", "ends01"},
                                   {"2?", "twenties"}, {"1??", "hundreds"}, {"*", "any"}};
  const std::pair<int, int> rows[] = {{101, 2}, {1, 2}, {25, 3}, {125, 3}, {150, 4}, {250, 5}, {7, 5}};
  for (auto [n, index] : rows) EXPECT_EQ(RuleMatch(rules, n), index) << n;
  const std::vector<Rule> none = {{"5", "a"}, {"abc", "b"}};
  EXPECT_EQ(RuleMatch(none, 7), 0);  // nothing matches: the first rule
  const std::vector<Rule> letters = {{"5", "a"}, {"x?", "b"}};
  EXPECT_EQ(RuleMatch(letters, 7), 1);  // "x" has no digits: it stands for 0
  // The tens digit of 17 is 1, not 0, so x? fails as well and the first rule is the fallback.
  EXPECT_EQ(RuleMatch(letters, 17), 0);
}

}  // namespace
}  // namespace qv
