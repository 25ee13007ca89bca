// Every kind of entry through the files' own grammar: fields to line to fields, the refusals
// with their reasons, and the preview against qvtool list for the same line and day.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/LanguageState.h"
#include "resources/BuiltinStrings.h"
#include "resources/StringIds.h"
#include "tests/support/TestText.h"
#include "windows/entry/EntryForm.h"
#include "windows/entry/EntryPreview.h"

namespace qv {
namespace {

using test::U;

// Drives the entry form's functions with one shared table of rows: one test turns each row's
// fields into a line and back, and a later one previews the same lines. CheckEntry comes before
// EntryLine there, and the line just made is what ReadEntryLine gets, so writing and reading are
// held to each other as well as to the literal. The preview tests fix today at 10 November 2001.
// The comparison with qvtool writes each line to a temporary file and starts the program at
// QVTOOL_PATH for each date it checks.
struct Row {
  EntryFields fields;  // text in UTF-8 here
  const char* line;    // UTF-8
  bool eventsFile;
};

// The defaults stand for parts a kind does not use, so a row names just what matters to it. The
// numbers run day, month, year, weekday, week: 0, 0, 0, 2, 1 for a RankedWeekday is weekday 2 in
// week 1, written as Пн1.
EntryFields Fields(EntryKind kind, const char* text, int day, int month, int year, int weekday = 0, int week = 0,
                   EasterKind easter = EasterKind::Orthodox, int offset = 0) {
  EntryFields f;
  f.kind = kind;
  f.text = text;
  f.day = day;
  f.month = month;
  f.year = year;
  f.weekday = weekday;
  f.week = week;
  f.easter = easter;
  f.easterOffset = offset;
  return f;
}

// Weekdays count from 1 for Sunday, so 2 is written Пн and 7 is Сб. A zero month or year is left
// out of the line, and days and months get two digits, 9 becoming 09. An Easter offset of 0 writes
// no number, which is why the last row has the word twice: the date, then the text.
const Row kRows[] = {
    {Fields(EntryKind::PlannedEvent, "Встреча", 15, 11, 2001), "15.11.2001 Встреча", true},
    {Fields(EntryKind::PlannedEvent, "Сдать отчёт", 9, 11, 2001), "09.11.2001 Сдать отчёт", true},
    {Fields(EntryKind::Yearly, "Иван", 10, 11, 1970), "10.11.1970 Иван", false},
    {Fields(EntryKind::Yearly, "Рождество", 25, 12, 0), "25.12 Рождество", false},
    {Fields(EntryKind::Yearly, "Високосный", 29, 2, 0), "29.02 Високосный", false},
    {Fields(EntryKind::Yearly, "<link=https://example.org>Космос</link>", 12, 4, 0),
     "12.04 <link=https://example.org>Космос</link>", false},
    {Fields(EntryKind::Monthly, "Зарплата", 15, 0, 0), "15 Зарплата", false},
    {Fields(EntryKind::Monthly, "Последний", 31, 0, 0), "31 Последний", false},
    {Fields(EntryKind::Weekly, "Планёрка", 0, 0, 0, 2), "Пн Планёрка", false},
    {Fields(EntryKind::Weekly, "Прогулка", 0, 3, 0, 1), "Вс.03 Прогулка", false},
    {Fields(EntryKind::RankedWeekday, "Отчёт", 0, 0, 0, 2, 1), "Пн1 Отчёт", false},
    {Fields(EntryKind::RankedWeekday, "Летнее время", 0, 3, 0, 1, 5), "Вс5.03 Летнее время", false},
    {Fields(EntryKind::RankedWeekday, "Последняя суббота", 0, 0, 0, 7, 5), "Сб5 Последняя суббота", false},
    {Fields(EntryKind::DayAndWeekday, "Пятница 13-е", 13, 0, 0, 6), "13Пт Пятница 13-е", false},
    {Fields(EntryKind::DayAndWeekday, "Сентябрьская", 13, 9, 0, 6), "13Пт.09 Сентябрьская", false},
    {Fields(EntryKind::Easter, "Троица", 0, 0, 0, 0, 0, EasterKind::Orthodox, 49), "Пасха+49 Троица", false},
    {Fields(EntryKind::Easter, "Good Friday", 0, 0, 0, 0, 0, EasterKind::Western, -2), "Easter-2 Good Friday", false},
    {Fields(EntryKind::Easter, "Пасха", 0, 0, 0, 0, 0, EasterKind::Orthodox, 0), "Пасха Пасха", false},
};

// Members are built in the order they stand here: language loads from strings, and words refers
// into language, so neither may move above the one it needs.
struct EntryForm : ::testing::Test {
  BuiltinStringSource strings;
  LanguageState language = BuiltInLanguage(strings);
  const EngineWords& words = language.Words;

  // Takes the fields by value, so the table's row keeps its UTF-8 text for the next test and for
  // the messages.
  static EntryFields InCp1251(EntryFields f) {
    f.text = U(f.text);
    return f;
  }
};

TEST_F(EntryForm, EveryKindMakesItsLineAndReadsItBack) {
  for (const Row& row : kRows) {
    const EntryFields fields = InCp1251(row.fields);
    EXPECT_EQ(CheckEntry(fields, words), EntryProblem::None) << row.line;
    const std::string line = EntryLine(fields, words);
    EXPECT_EQ(test::Show(line), row.line);
    const std::optional<EntryFields> back = ReadEntryLine(line, words, row.eventsFile);
    // A line that is not read must end the test here, since the next check dereferences the
    // optional.
    ASSERT_TRUE(back) << row.line;
    // The rows leave unused parts at their defaults, so the fields are compared directly, without
    // the Normalised step the next test takes.
    EXPECT_EQ(*back, fields) << row.line;
  }
}

TEST_F(EntryForm, FieldsAKindIgnoresAreNotWrittenNorRead) {
  // Of these numbers a monthly entry uses only the day 15. Month 7, year 1999, weekday 3, week 2
  // and the Easter parts are there to show that they neither reach the line nor cause a refusal.
  EntryFields f = InCp1251(Fields(EntryKind::Monthly, "Зарплата", 15, 7, 1999, 3, 2, EasterKind::Western, 5));
  EXPECT_EQ(test::Show(EntryLine(f, words)), "15 Зарплата");
  EXPECT_EQ(CheckEntry(f, words), EntryProblem::None);
  // The line cannot carry the ignored values, so what comes back equals Normalised(f) rather than
  // f. An empty optional would compare unequal, so this also checks that the line was read.
  EXPECT_EQ(ReadEntryLine(EntryLine(f, words), words, false), Normalised(f));
  // A full date in a dates file is a yearly date with its year, in an events file an event.
  EXPECT_EQ(ReadEntryLine("15.03.1980 x", words, false)->kind, EntryKind::Yearly);
  EXPECT_EQ(ReadEntryLine("15.03.1980 x", words, true)->kind, EntryKind::PlannedEvent);
  // Without a year there is no single day to plan, so the events flag changes nothing.
  EXPECT_EQ(ReadEntryLine("15.03 x", words, true)->kind, EntryKind::Yearly);
}

TEST_F(EntryForm, LinesNoKindWritesAreNotOffered) {
  // The near misses mix parts that no kind combines: 13Пт1 has a day, a weekday and a rank,
  // Пн.03.2001 puts a year on a weekday, and 15.2001 has a year straight after the day.
  for (const char* line :
       {"; 10.11 a comment", "ab", "   ", "Zz no date", "13Пт1 rank and day", "Пн.03.2001 x", "15.2001 x"}) {
    EXPECT_FALSE(ReadEntryLine(U(line), words, false)) << line;
  }
}

TEST_F(EntryForm, AnEntryThatWouldNeverShowIsRefusedWithItsReason) {
  // The reason depends on what is impossible. 31 April 1990 is NoSuchDay because April never has
  // 31 days, while 29 February 1999 is NoSuchYear because another year would do. A planned event
  // needs a year, so 0 is refused there though a yearly entry takes it. Text holding a line break
  // counts as EmptyText, as do blanks alone, but blanks before real text get their own reason.
  const struct {
    EntryFields fields;
    EntryProblem problem;
  } cases[] = {
      {Fields(EntryKind::Yearly, "x", 31, 2, 0), EntryProblem::NoSuchDay},
      {Fields(EntryKind::Yearly, "x", 31, 4, 1990), EntryProblem::NoSuchDay},
      {Fields(EntryKind::Yearly, "x", 29, 2, 1999), EntryProblem::NoSuchYear},
      {Fields(EntryKind::PlannedEvent, "x", 29, 2, 2027), EntryProblem::NoSuchYear},
      {Fields(EntryKind::PlannedEvent, "x", 1, 1, 0), EntryProblem::NoSuchYear},
      {Fields(EntryKind::PlannedEvent, "x", 1, 13, 2027), EntryProblem::NoSuchMonth},
      {Fields(EntryKind::Monthly, "x", 32, 0, 0), EntryProblem::NoSuchDay},
      {Fields(EntryKind::Monthly, "x", 0, 0, 0), EntryProblem::NoSuchDay},
      {Fields(EntryKind::Weekly, "x", 0, 0, 0, 0), EntryProblem::NoSuchWeekday},
      {Fields(EntryKind::Weekly, "x", 0, 13, 0, 2), EntryProblem::NoSuchMonth},
      {Fields(EntryKind::RankedWeekday, "x", 0, 0, 0, 2, 6), EntryProblem::NoSuchWeekday},
      {Fields(EntryKind::DayAndWeekday, "x", 31, 4, 0, 6), EntryProblem::NoSuchDay},
      {Fields(EntryKind::Easter, "x", 0, 0, 0, 0, 0, EasterKind::Orthodox, 367), EntryProblem::OffsetTooLarge},
      {Fields(EntryKind::Yearly, "", 1, 1, 0), EntryProblem::EmptyText},
      {Fields(EntryKind::Yearly, "  \t", 1, 1, 0), EntryProblem::EmptyText},
      {Fields(EntryKind::Yearly, "two\r\nlines", 1, 1, 0), EntryProblem::EmptyText},
      {Fields(EntryKind::Yearly, "  blanks first", 1, 1, 0), EntryProblem::ReadDifferently},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckEntry(c.fields, words), c.problem) << test::Show(EntryLine(c.fields, words));
    // A reason needs both a string id other than 0 and a built-in string that is not empty, so one
    // listed above without wording fails here.
    EXPECT_NE(EntryProblemText(c.problem), 0);
    EXPECT_FALSE(strings.Load(EntryProblemText(c.problem)).empty());
  }
}

// qvtool list run on a file of the one line.
std::string ListOneLine(const std::string& line, CalendarDate day) {
  // The process id in the name keeps test processes that run at the same time from sharing a file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("qv-entry-" + std::to_string(::getpid()) + ".txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before qvtool opens it. Binary mode keeps CR LF as written.
  std::ofstream(path, std::ios::binary) << line << "\r\n";
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
  // LC_ALL=C keeps the caller's locale from changing what the child prints.
  const std::string command = "LC_ALL=C " + std::string(QVTOOL_PATH) + " list --date " + date + " " + path.string();
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  char buffer[4096];
  size_t n;
  while (p && (n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  // pclose waits for the child to end, so the file is removed only after qvtool has finished with
  // it.
  if (p) ::pclose(p);
  std::filesystem::remove(path);
  return out;
}

// Drops the CR of each CR LF, since the preview ends its lines with both and is compared with
// output that has LF alone. After the erase, at points to the LF, so the search goes on from
// there; a lone CR stays.
std::string WithLf(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

TEST_F(EntryForm, ThePreviewIsWhatQvtoolListShowsForThatLineTodayAndOnItsNextDay) {
  const CalendarDate today = CalendarDate::FromYmd(2001, 11, 10);
  const Settings settings;
  for (const Row& row : kRows) {
    const std::string line = U(row.line);
    const EntryPreview preview = PreviewEntry(line, settings, language, today);
    EXPECT_EQ(WithLf(preview.today), ListOneLine(line, today)) << row.line;
    // An invalid date must stop the test before it is counted from or handed to qvtool.
    ASSERT_TRUE(preview.next.IsValid()) << row.line;
    // The next day lies strictly after today, even for the row 10.11.1970, which falls on today
    // itself.
    EXPECT_GE(today.DaysUntil(preview.next), 1) << row.line;
    EXPECT_EQ(WithLf(preview.onNext), ListOneLine(line, preview.next)) << row.line;
    EXPECT_EQ(preview.onNext.substr(0, 1), "+") << row.line;  // a today line on its day
  }
}

TEST_F(EntryForm, ThePreviewNamesTheDaysAhead) {
  const CalendarDate today = CalendarDate::FromYmd(2001, 11, 10);  // a Saturday
  const Settings settings;
  const EntryPreview monday = PreviewEntry(U("Пн Планёрка"), settings, language, today);
  EXPECT_EQ(test::Show(monday.today), "Через 2 дня (12.11) Планёрка\r\n");
  EXPECT_TRUE(monday.next == CalendarDate::FromYmd(2001, 11, 12));
  // The planned day is one day gone, so today shows it as yesterday's and the next showing is its
  // anniversary in 2002, the first because 2002 - 2001 = 1.
  const EntryPreview past = PreviewEntry(U("09.11.2001 Сдать отчёт"), settings, language, today);
  EXPECT_EQ(test::Show(past.today), "Вчера Сдать отчёт\r\n");
  EXPECT_TRUE(past.next == CalendarDate::FromYmd(2002, 11, 9));
  EXPECT_EQ(test::Show(past.onNext), "+Сегодня Сдать отчёт (1-я годовщина)\r\n");
  // 2002 is not a leap year, so an entry for 29 February next shows on the 28th instead of waiting
  // for 2004.
  const EntryPreview today29 = PreviewEntry(U("29.02 Високосный"), settings, language, today);
  EXPECT_TRUE(today29.next == CalendarDate::FromYmd(2002, 2, 28));
}

}  // namespace
}  // namespace qv
