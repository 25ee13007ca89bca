// Date list files: the entry grammar, the merged text with each file's directives, and which
// file a line came from.
#include <gtest/gtest.h>

#include "tests/unit/engine/EngineTestSupport.h"

namespace qv {
namespace {

using test::BuiltinWords;
using test::MemoryFileSystem;
using test::Show;
using test::U;

// Each row is one line and the record it must give. Numbers are split off but not checked for
// range or completed: "40.13" passes as day 40, month 13, and the year in "15.03.70" stays 70.
TEST(ParseEntry, Grammar) {
  struct Row {
    const char* line;
    // False marks a line that gives no record: blanks, a comment, or "1." with nothing after its
    // dot. The row's other fields are then not compared.
    bool entry;
    // A 0 means the line does not give that part. Weekdays count from Sunday as 1, so "13Пт" is
    // day 13, weekday 6, and "Вс5.03" is weekday 1, week 5, month 3.
    int day, weekday, week, month, year;
    EasterKind easter;
    // The signed number must follow the keyword directly: "Easter-2" gives -2, while in "Пасха
    // +49" the space ends the date part, so the offset is 0 and "+49" stays in the text.
    int easterOffset;
    const char* text;
  } rows[] = {
      {"25.12 Рождество", true, 25, 0, 0, 12, 0, EasterKind::None, 0, "Рождество"},
      {"15.03.1970 Иван", true, 15, 0, 0, 3, 1970, EasterKind::None, 0, "Иван"},
      {"15/03/1970 Иван", true, 15, 0, 0, 3, 1970, EasterKind::None, 0, "Иван"},
      {"15 Зарплата", true, 15, 0, 0, 0, 0, EasterKind::None, 0, "Зарплата"},
      {"13Пт Пятница", true, 13, 6, 0, 0, 0, EasterKind::None, 0, "Пятница"},
      {"Пн Планёрка", true, 0, 2, 0, 0, 0, EasterKind::None, 0, "Планёрка"},
      {"Пн1 Отчёт", true, 0, 2, 1, 0, 0, EasterKind::None, 0, "Отчёт"},
      {"Вс5.03 Переход на летнее время", true, 0, 1, 5, 3, 0, EasterKind::None, 0, "Переход на летнее время"},
      {"Вс.03 Прогулка", true, 0, 1, 0, 3, 0, EasterKind::None, 0, "Прогулка"},
      {"Пасха+49 Троица", true, 0, 0, 0, 0, 0, EasterKind::Orthodox, 49, "Троица"},
      {"  Пасха+49 Троица", true, 0, 0, 0, 0, 0, EasterKind::Orthodox, 49, "Троица"},
      {"Пасха +49 Троица", true, 0, 0, 0, 0, 0, EasterKind::Orthodox, 0, "+49 Троица"},
      {"Easter-2 Good Friday", true, 0, 0, 0, 0, 0, EasterKind::Western, -2, "Good Friday"},
      {"Easter  \tx", true, 0, 0, 0, 0, 0, EasterKind::Western, 0, "x"},
      {"Пасха+49", true, 0, 0, 0, 0, 0, EasterKind::None, 0, ""},  // no space: an empty entry
      {"пасха x", true, 0, 0, 0, 0, 0, EasterKind::None, 0, "x"},  // the keyword is case-sensitive
      {"25.12.2005 Отпуск", true, 25, 0, 0, 12, 2005, EasterKind::None, 0, "Отпуск"},
      {"\t 1.1 Новый год", true, 1, 0, 0, 1, 0, EasterKind::None, 0, "Новый год"},
      {"Понедельник x", true, 0, 0, 0, 0, 0, EasterKind::None, 0, "x"},
      {"пн x", true, 0, 2, 0, 0, 0, EasterKind::None, 0, "x"},
      {"ПН x", true, 0, 2, 0, 0, 0, EasterKind::None, 0, "x"},
      {"15\tЗарплата", true, 15, 0, 0, 0, 0, EasterKind::None, 0, ""},
      {"15.03.70 Иван", true, 15, 0, 0, 3, 70, EasterKind::None, 0, "Иван"},
      {"40.13 x", true, 40, 0, 0, 13, 0, EasterKind::None, 0, "x"},
      {"25.12", true, 25, 0, 0, 12, 0, EasterKind::None, 0, ""},
      {"1.1<link=a>b</link>", true, 1, 0, 0, 1, 0, EasterKind::None, 0, "<link=a>b</link>"},
      {"1.", false, 0, 0, 0, 0, 0, EasterKind::None, 0, ""},
      {"     ", false, 0, 0, 0, 0, 0, EasterKind::None, 0, ""},
      {"  ;25.12 x", false, 0, 0, 0, 0, 0, EasterKind::None, 0, ""},
      {";ПЕРИОД:7", false, 0, 0, 0, 0, 0, EasterKind::None, 0, ""},
  };
  for (const auto& r : rows) {
    DateRecord record;
    // The preset text shows two things: a rejected line leaves it alone, and an accepted line
    // without text, such as "25.12", must overwrite it with an empty one.
    record.text = "untouched";
    ASSERT_EQ(ParseEntry(U(r.line), BuiltinWords(), record), r.entry) << r.line;
    if (!r.entry) {
      EXPECT_EQ(record.text, "untouched") << r.line;
      continue;
    }
    EXPECT_EQ(record.day, r.day) << r.line;
    EXPECT_EQ(record.weekday, r.weekday) << r.line;
    EXPECT_EQ(record.week, r.week) << r.line;
    EXPECT_EQ(record.month, r.month) << r.line;
    EXPECT_EQ(record.year, r.year) << r.line;
    EXPECT_EQ(record.easter, r.easter) << r.line;
    EXPECT_EQ(record.easterOffset, r.easterOffset) << r.line;
    // The record holds the text in the files' code page, so Show turns it back into UTF-8 to match
    // the row.
    EXPECT_EQ(Show(record.text), r.text) << r.line;
  }
}

// The first number goes into the lowest byte, the second into the next, the third above that.
TEST(ParseColour, Values) {
  EXPECT_EQ(ParseColour("255,128,0"), 255u + 256u * 128u);
  EXPECT_EQ(ParseColour("0,0,255"), 255u << 16);
  // Each number is cut to one byte: 300 - 256 = 44.
  EXPECT_EQ(ParseColour("300,0,0"), 44u);
  EXPECT_EQ(ParseColour(" 10 , 20 , 30 trailing"), 10u + 256u * 20u + 65536u * 30u);
  // Fewer than three numbers mean no colour of its own, so the result is kSkinColour.
  EXPECT_EQ(ParseColour("255,0"), kSkinColour);
  EXPECT_EQ(ParseColour("255,"), kSkinColour);
  EXPECT_EQ(ParseColour("255"), kSkinColour);
  EXPECT_EQ(ParseColour(""), kSkinColour);
  // Both commas are present, so this counts as a full colour whose unreadable parts are 0, unlike
  // the incomplete values above.
  EXPECT_EQ(ParseColour("a,b,c"), 0u);
}

// Holds the inputs and results of one merge. Run writes headers, periods and end offsets back into
// list and colours into pane, so check those after Run.
struct Merge {
  MemoryFileSystem files;
  std::vector<DateFileEntry> list;
  MessagePane pane;
  // The content is stored byte for byte, so Cyrillic text must go through U first.
  void Add(const std::string& path, const std::string& cp1251) {
    files.files[path] = cp1251;
    list.push_back(test::Entry(path));
  }
  std::string Run(int period = 20) { return BuildMergedText(list, period, pane, BuiltinWords(), files); }
};

TEST(BuildMergedText, DirectivesHeadersPeriodAndColours) {
  Merge m;
  // Covers trailing spaces in a header, a period followed by words, a repeated directive and a
  // last line without a line end.
  m.Add("a.txt", U(";ВЧЕРА:Был \r\n;СЕГОДНЯ:Юбилей \r\n;ЗАВТРА: Будет\r\n;ПЕРИОД:7 дней, не больше\r\n"
                   ";ЦВЕТ:255,128,0\r\n;ФОН:300,0,0\r\n;СЕГОДНЯ:второй\r\n10.11 x"));
  m.Add("b.txt", U(";ПЕРИОД:\r\n;ЦВЕТ:255,0\r\n1.1 y\r\n"));
  // Adding the file and then erasing it leaves a list entry whose path has no file behind it.
  m.Add("missing.txt", "");
  m.files.files.erase("missing.txt");
  m.Add("c.txt", U("2.2 z\r\n"));
  const std::string merged = m.Run(20);

  const DateFileEntry& a = m.list[0];
  EXPECT_EQ(Show(a.yesterdayHeader), "Был ");
  EXPECT_EQ(Show(a.todayHeader), "Юбилей ");  // the first occurrence counts
  EXPECT_EQ(Show(a.tomorrowHeader), " Будет");
  EXPECT_EQ(a.period, 7);
  // One colour entry per listed file, the missing one included, so an index into list also fits
  // colourEntries.
  ASSERT_EQ(m.pane.colourEntries.size(), 4u);
  EXPECT_EQ(m.pane.colourEntries[0].highlight, 255u + 256u * 128u);
  EXPECT_EQ(m.pane.colourEntries[0].base, 44u);
  EXPECT_EQ(m.pane.colourEntries[0].period, 7);

  const DateFileEntry& b = m.list[1];
  EXPECT_EQ(b.period, 0);  // an empty period shows today only
  EXPECT_TRUE(b.todayHeader.empty());
  EXPECT_EQ(m.pane.colourEntries[1].highlight, kSkinColour);
  EXPECT_EQ(m.pane.colourEntries[1].period, 20);  // a period of 0 colours by the default

  // The missing file takes the period passed to Run, and its end equals the previous file's end,
  // so no line can belong to it.
  EXPECT_EQ(m.list[2].period, 20);
  EXPECT_EQ(m.list[2].endOffset, m.list[1].endOffset);
  EXPECT_EQ(m.pane.colourEntries[2].base, kSkinColour);

  // The first file's last line got a line end, so the next file starts a line of its own.
  EXPECT_TRUE(merged.ends_with(U("10.11 x\r\n;ПЕРИОД:\r\n;ЦВЕТ:255,0\r\n1.1 y\r\n2.2 z\r\n")));
  // An end offset is exclusive: it is the position just after the file's last byte in the merged
  // text.
  EXPECT_EQ(m.list[3].endOffset, static_cast<int>(merged.size()));
}

TEST(FindDirectives, EachMarkerItsFirstOccurrence) {
  // Markers of a language file need not share their first byte, and one may begin another.
  const std::string_view markers[] = {"#COLOUR:", "#COLOUR2:", "@TODAY:", "", "#NONE:", "@T"};
  std::optional<std::string_view> values[std::size(markers)];
  // Markers are found in mid-line too, and a value runs to the end of its line. "#COLOUR:" does
  // not match inside "#COLOUR2:", because the colon must follow at once.
  FindDirectives("1.1 x #COLOUR2:2\r\n@TODAY:a\r\n#COLOUR:1\r\n@TODAY:b\r\n#COLOUR2:3", markers, values);
  EXPECT_EQ(values[0], "1");
  EXPECT_EQ(values[1], "2");
  EXPECT_EQ(values[2], "a");
  // An empty marker gets no value, although an empty string could be found at any position.
  EXPECT_FALSE(values[3]);
  EXPECT_FALSE(values[4]);
  // "@T" matches at the start of "@TODAY:a", so its value is the rest of that line; both markers
  // take a value from the same place.
  EXPECT_EQ(values[5], "ODAY:a");
  std::string_view value = "kept";
  // A failed search leaves the caller's value as it was, so a default set beforehand survives.
  EXPECT_FALSE(FindDirective("no markers", "#COLOUR:", value));
  EXPECT_EQ(value, "kept");
  EXPECT_TRUE(FindDirective("x\r\n#COLOUR:7", "#COLOUR:", value));
  EXPECT_EQ(value, "7");
}

TEST(BuildMergedText, FileContentCornerCases) {
  Merge m;
  m.Add("lf.txt", "1.1 a\n2.2 b\r");  // a lone LF or CR ends a line as CR LF does
  // A zero byte ends the file's content: "4.4 d" gets a line end and "5.5 e" is dropped. The byte
  // is appended separately because a string literal converted to std::string would stop at it.
  m.Add("zero.txt", std::string("3.3 c\r\n4.4 d") + '\0' + "5.5 e\r\n");
  m.Add("only-zero.txt", std::string(1, '\0') + "6.6 f\r\n");
  m.Add("twice.txt", "7.7 g\r\n");
  // The same path listed again is merged again, with a range of its own.
  m.list.push_back(test::Entry("twice.txt"));
  m.Add("empty.txt", "");
  const std::string merged = m.Run();
  EXPECT_EQ(merged, "1.1 a\r\n2.2 b\r\n3.3 c\r\n4.4 d\r\n7.7 g\r\n7.7 g\r\n");
  // Each line takes 7 bytes with its CR LF, so two lines end at 14, and the next file's two at 28.
  EXPECT_EQ(m.list[0].endOffset, 14);
  EXPECT_EQ(m.list[1].endOffset, 28);
  EXPECT_EQ(m.list[2].endOffset, 28);  // a file holding only a zero byte adds nothing
  EXPECT_EQ(m.list[4].endOffset, static_cast<int>(merged.size()));
  EXPECT_EQ(m.list[5].endOffset, static_cast<int>(merged.size()));
  EXPECT_EQ(m.pane.colourEntries.size(), 6u);
}

}  // namespace
}  // namespace qv
