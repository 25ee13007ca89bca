// The import dialog's model over a core with one dates file and no events file: each line with
// the pane's own text for today, the counts, the refusals in words, and on OK the checked lines
// in the dates file's own encoding and a new events file named in the settings.
#include <gtest/gtest.h>

#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"
#include "windows/import/ImportSession.h"

namespace qv {
namespace {

using test::U;

class FixedClock final : public Clock {
 public:
  LocalTime Now() override { return LocalTime{2026, 12, 31, 4, 12, 0, 0}; }
};

struct SessionFixture {
  test::MemoryRegistry registry;
  test::MemoryFileSystem files;
  BuiltinStringSource strings;
  FixedClock clock;
  ReminderCore core{CorePorts{&registry, &files, &strings, &clock, "C:\\QV\\quilvesp.exe"}};

  SessionFixture() {
    core.Files.DatesFiles.emplace_back();
    core.Files.DatesFiles.back().path = "C:\\d.txt";
    files.files["C:\\d.txt"] = test::Encode("25.12 Рождество\n15.03  Иван Петров\n", test::Saved::Utf8, "\n");
    files.files["C:\\in\\phone.vcf"] = test::Encode(
        "BEGIN:VCARD\nVERSION:3.0\nFN:Иван Петров\nBDAY:--0315\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:3.0\nFN:Ольга\nBDAY:1990-01-02\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:3.0\nFN:Сергей\nBDAY:весной\nEND:VCARD\n",
        test::Saved::Utf8, "\r\n");
    files.files["C:\\in\\cal.ics"] = test::Encode(
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20270110\nSUMMARY:Концерт\nEND:VEVENT\n"
        "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20200110\nSUMMARY:Давно\nEND:VEVENT\nEND:VCALENDAR\n",
        test::Saved::Utf8, "\r\n");
  }
};

TEST(ImportSession, RowsTargetsCountsAndRefusals) {
  SessionFixture f;
  ImportSession session(f.core, f.files, "C:\\Docs");
  session.Read({"C:\\in\\phone.vcf", "C:\\in\\cal.ics", "C:\\in\\missing.vcf"});
  ASSERT_EQ(session.Rows().size(), 2u);
  // The pane's own composition: the distance, the date and the age.
  EXPECT_EQ(session.Rows()[0].line.line, U("2.01.1990 Ольга"));
  EXPECT_EQ(session.Rows()[0].shown, U("Через 2 дня (2.01) Ольга (37-я годовщина)"));
  EXPECT_EQ(session.Rows()[1].line.target, ImportTarget::Events);
  EXPECT_EQ(session.Rows()[1].shown, U("Через 10 дней (10.01) Концерт"));
  EXPECT_EQ(session.Target(ImportTarget::Dates), "C:\\d.txt");
  EXPECT_FALSE(session.TargetIsNew(ImportTarget::Dates));
  EXPECT_EQ(session.Target(ImportTarget::Events), "C:\\Docs\\QUILLET! vespera\\events.txt");
  EXPECT_TRUE(session.TargetIsNew(ImportTarget::Events));

  const ImportTexts texts = LoadImportTexts(f.core);
  EXPECT_EQ(session.CountsText(texts), U("Добавить: 2, уже есть: 1, прошедших пропущено: 1, отклонено: 2"));
  const std::vector<std::string> refusals = {U("Сергей: дата не прочитана (весной)"),
                                             U("C:\\in\\missing.vcf: файл не прочитан")};
  EXPECT_EQ(session.RefusalTexts(texts), refusals);
  session.SetChecked(0, false);
  EXPECT_EQ(session.CountsText(texts), U("Добавить: 1, уже есть: 1, прошедших пропущено: 1, отклонено: 2"));
}

TEST(ImportSession, OkWritesTheCheckedLinesAndNamesANewFile) {
  SessionFixture f;
  const std::string before = f.files.files["C:\\d.txt"];
  {
    ImportSession session(f.core, f.files, "C:\\Docs");
    session.Read({"C:\\in\\phone.vcf", "C:\\in\\cal.ics"});
    ASSERT_TRUE(session.Commit());
  }
  EXPECT_EQ(f.files.files["C:\\d.txt"], before + test::Encode("2.01.1990 Ольга\n", test::Saved::Utf8, "\n"));
  // A new file is made as the entry dialog makes one: UTF-8 with a byte-order mark and CR LF.
  EXPECT_EQ(f.files.files["C:\\Docs\\QUILLET! vespera\\events.txt"],
            "\xEF\xBB\xBF" + std::string("10.01.2027 Концерт\r\n"));
  ASSERT_EQ(f.core.Files.EventsFiles.size(), 1u);
  EXPECT_EQ(f.core.Files.EventsFiles[0].path, "C:\\Docs\\QUILLET! vespera\\events.txt");

  // A second import finds every line there already, and an unchecked line is not written.
  ImportSession again(f.core, f.files, "C:\\Docs");
  again.Read({"C:\\in\\phone.vcf", "C:\\in\\cal.ics"});
  EXPECT_TRUE(again.Rows().empty());
}

TEST(ImportSession, TextsComeFromTheLanguageFileWhileOneIsInUse) {
  SessionFixture f;
  f.files.files["C:\\QV\\en.lng"] =
      "2002=Cancel\r\n8001=Import dates and events\r\n8006=To add: %d, there: %d, past: %d, refused: %d\r\n";
  ASSERT_TRUE(f.core.Language.Text.LoadLanguageFile(f.files, "C:\\QV\\en.lng"));
  f.core.Language.Text.LanguageInUse = true;
  const ImportTexts texts = LoadImportTexts(f.core);
  EXPECT_EQ(texts.title, "Import dates and events");
  EXPECT_EQ(texts.cancel, "Cancel");
  EXPECT_EQ(texts.ok, "");                                                          // the template's own "OK"
  EXPECT_EQ(texts.filter, U("Контакты и календари (*.vcf, *.ics)|*.vcf;*.ics||"));  // key 8002 not in the file
  ImportSession session(f.core, f.files, "C:\\Docs");
  session.Read({"C:\\in\\phone.vcf"});
  EXPECT_EQ(session.CountsText(texts), "To add: 1, there: 1, past: 0, refused: 1");
}

}  // namespace
}  // namespace qv
