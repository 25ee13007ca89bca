// Each fixture, in the form a common producer writes, gives exactly these lines and refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "import/ImportSource.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/TestText.h"

namespace qv {
namespace {

using test::Show;
using test::U;

// Feeds whole vCard and iCalendar files to ImportSource and compares what comes out in order: the
// lines, the file each is meant for, the refusal reasons and the count of past events. Today is
// always given in the options, so the results do not change with the day the tests run. The same
// calendar is read once without expansion, where its rules are refused, and once with it, where
// they become dated lines. ReadFixture opens in binary to keep the line ends, and gives an empty
// text if the file cannot be opened.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(QV_TEST_DATA) + "/import/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Built on the first call and shared by the tests; being static, it outlives the call that returns
// a reference to it.
const EngineWords& Words() {
  static const EngineWords words = BuildEngineWords(BuiltinStringSource());
  return words;
}

struct FixtureCase {
  const char* file;
  bool expand;
  std::vector<const char*> lines;  // UTF-8, "E " before a line for the events file
  std::vector<RefusalReason> refused;
  // Events already over on the test's day are only counted; they appear neither among the lines
  // nor among the refusals.
  int past;
};

TEST(ImportFixtures, GiveTheirLinesAndRefusals) {
  const FixtureCase cases[] = {
      {"vcard21-qp-cp1251.vcf", false, {"15.03.1980 Иван Петров"}, {}, 0},
      {"vcard21-qp-utf8.vcf", false, {"10.11.1975 Ольга Сидорова"}, {RefusalReason::NoName}, 0},
      {"vcard30-labelled.vcf",
       false,
       {"21.07 Пётр Кузнецов", "18.06.2005 Пётр Кузнецов, годовщина свадьбы",
        "1.09.2012 Пётр Кузнецов, Первый класс сына"},
       {RefusalReason::UnreadableDate},
       0},
      {"vcard40-noyear.vcf",
       false,
       {"15.03 Мария Иванова", "12.06.2010 Мария Иванова, годовщина свадьбы", "1.06 Сергей, годовщина свадьбы"},
       {RefusalReason::TextDate},
       0},
      {"ics-birthdays-yearly.ics",
       false,
       {"15.03 День рождения: Иван", "Вс5.03 <link=https://example.org/dst>Переход на летнее время</link>"},
       {},
       0},
      // Moscow is UTC+3 all year; New York's winter and summer offsets both apply.
      {"ics-timezones.ics",
       false,
       {"E 15.01.2027 17:00 Звонок в Нью-Йорк", "E 15.07.2027 16:00 Летний звонок",
        "E 21.01.2027 00:00 Вебинар, часть 2"},
       {RefusalReason::UnknownTimeZone, RefusalReason::SubDailyRule, RefusalReason::NoText},
       1},
      {"ics-exdate-count.ics", false, {}, {RefusalReason::RuleNotSayable, RefusalReason::RuleNotSayable}, 0},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    ImportOptions options;
    options.today = CalendarDate::FromYmd(2026, 12, 31);
    options.expand = c.expand;
    // A fixed offset of 180 minutes stands in for the machine's own zone. With it 17:00 in January
    // is 14:00 UTC and 16:00 in July is 13:00 UTC, which is 9:00 in New York both times.
    options.userOffsetMinutes = [](long long) { return 180; };
    ImportResult result;
    ASSERT_TRUE(ImportSource(ReadFixture(c.file), Words(), options, result));
    // The target goes into the text as "E ", so a right line sent to the wrong file fails as well.
    std::vector<std::string> got, want;
    for (const ImportLine& l : result.lines)
      got.push_back((l.target == ImportTarget::Events ? "E " : "") + Show(l.line));
    for (const char* l : c.lines) want.push_back(l);
    EXPECT_EQ(got, want);
    std::vector<RefusalReason> reasons;
    for (const ImportRefusal& r : result.refused) reasons.push_back(r.reason);
    // Repeats are kept, so two rules refused for the same reason must give two entries.
    EXPECT_EQ(reasons, c.refused);
    EXPECT_EQ(result.pastEvents, c.past);
  }
}

TEST(ImportFixtures, ExpansionGivesEachOccurrenceWithinTheHorizon) {
  ImportOptions options;
  options.today = CalendarDate::FromYmd(2027, 1, 1);
  options.expand = true;
  // Counted from 1 January, 21 days reach the 22nd: the meeting on Monday the 18th is in, the one
  // on the 25th is not.
  options.horizonDays = 21;
  ImportResult result;
  ASSERT_TRUE(ImportSource(ReadFixture("ics-exdate-count.ics"), Words(), options, result));
  std::vector<std::string> got;
  for (const ImportLine& l : result.lines) got.push_back(Show(l.line));
  // The EXDATE takes out 11 January; COUNT=3 ends the conference on the 7th.
  const std::vector<std::string> want = {"4.01.2027 Планёрка", "18.01.2027 Планёрка", "5.01.2027 Конференция",
                                         "6.01.2027 Конференция", "7.01.2027 Конференция"};
  // Occurrences stay grouped by event and are not sorted by date, so the 18th comes before the
  // 5th.
  EXPECT_EQ(got, want);
  EXPECT_TRUE(result.refused.empty());
}

TEST(ImportFixtures, EveryCutOfAFixtureIsReadWithoutHarm) {
  // A file cut anywhere (an unterminated card or event, half a property) is refused or read,
  // never taken as something else: every line made is one the whole file makes too.
  for (const char* name : {"vcard30-labelled.vcf", "ics-timezones.ics", "vcard21-qp-cp1251.vcf"}) {
    const std::string whole = ReadFixture(name);
    ImportOptions options;
    options.today = CalendarDate::FromYmd(2026, 12, 31);
    options.userOffsetMinutes = [](long long) { return 180; };
    ImportResult full;
    ImportSource(whole, Words(), options, full);
    // Steps of 7 bytes land at varying places within the lines without reading the file once per
    // byte. The first cut, at 0, is an empty text.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
      ImportResult part;
      // The result is not asserted, because refusing a cut file is as good an answer as reading
      // it.
      ImportSource(whole.substr(0, cut), Words(), options, part);
      for (const ImportLine& l : part.lines) {
        bool known = false;
        // Lines must match in full, so a name that lost its end in the cut, such as Иван for Иван
        // Петров, would fail.
        for (const ImportLine& f : full.lines) known = known || f.line == l.line;
        EXPECT_TRUE(known) << name << " cut at " << cut << ": " << Show(l.line);
      }
    }
  }
}

}  // namespace
}  // namespace qv
