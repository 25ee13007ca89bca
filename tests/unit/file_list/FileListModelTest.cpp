// The file-list pages' working copy: descriptions by the current marker, the open-file dialog's
// selection, removal of selected rows, and the commit into the core's lists.
#include <gtest/gtest.h>

#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"
#include "windows/settings/FileListModel.h"

namespace qv {
namespace {

using test::MemoryFileSystem;
using test::MemoryRegistry;
using test::U;
using Paths = std::vector<std::string>;

// Runs the file-list model over files and a registry held in memory. A model starts from one of
// the core's lists or a plain list of paths; Append and Remove change its own copy, and Commit
// writes that copy back to the list it was built from, which must therefore outlive the model.
// Rows takes the file system and the marker as arguments, so a changed language shows once the new
// marker is passed. The fixture declares its ports before the core, which holds pointers to them,
// so they are built first and destroyed last.
struct CoreFixture {
  MemoryRegistry registry;
  MemoryFileSystem files;
  BuiltinStringSource strings;
  ReminderCore core{CorePorts{&registry, &files, &strings, nullptr, "C:\\QV\\quilvesp.exe"}};
};

// Sets the path alone and leaves the other fields at their defaults, which is also the state
// Commit is expected to give.
DateFileEntry Entry(const std::string& path) {
  DateFileEntry entry;
  entry.path = path;
  return entry;
}

std::vector<std::string> Descriptions(const std::vector<FileListRow>& rows) {
  std::vector<std::string> texts;
  for (const FileListRow& row : rows) texts.push_back(row.description);
  return texts;
}

// The content is a std::string and not a char pointer because one case holds a zero byte, which
// would end a C string early.
struct DescriptionCase {
  const char* name;
  std::string content;
  std::string expected;
};

TEST(FileListDescription, FromJustAfterTheFirstMarkerToTheFirstCrLf) {
  const std::string m = U(";ОПИСАНИЕ:");
  // The text is taken as it stands: blanks on either side stay, and without a CR LF the
  // description runs to the end. The search for the marker stops at a zero byte, so the marker
  // after "x\0" is not found. An empty result can mean no marker or nothing behind it; callers
  // cannot tell the two apart.
  const DescriptionCase cases[] = {
      {"leading space kept", m + U(" Дни рождения\r\n01.01 Новый год\r\n"), U(" Дни рождения")},
      {"trailing blanks kept", m + "Title \t\r\n", "Title \t"},
      {"on the last line without CR LF", U("01.01 Новый год\r\n") + m + U("Праздники"), U("Праздники")},
      {"marker inside a line", "25.12 x " + m + "inner\r\n", "inner"},
      {"the first marker wins", m + "one\r\n" + m + "two\r\n", "one"},
      {"LF alone does not end it", m + "a\nb\r\nc", "a\nb"},
      {"marker right before CR LF", m + "\r\nnext\r\n", ""},
      {"no marker", "01.01 x\r\n;COMMENT\r\n", ""},
      {"marker after a zero byte", std::string("x\0", 2) + m + "hidden", ""},
      {"empty file", "", ""},
  };
  for (const DescriptionCase& c : cases) {
    EXPECT_EQ(DescriptionInText(c.content, m), c.expected) << c.name;
  }
}

TEST(FileListDescription, RowsShowPathsInOrderAndUnreadableFilesWithoutDescription) {
  CoreFixture f;
  f.files.files["C:\\a.txt"] = U(";ОПИСАНИЕ: Даты\r\n");
  f.files.files["C:\\locked.txt"] = U(";ОПИСАНИЕ: Закрыт\r\n");
  f.files.unreadable.insert("C:\\locked.txt");
  // The missing file, the unreadable one and the repeated path each keep a row. Row numbers
  // therefore match positions in the list, which Remove depends on.
  f.core.Files.AphorismFiles = {"C:\\missing.txt", "C:\\a.txt", "C:\\locked.txt", "C:\\a.txt"};
  FileListModel model(f.core.Files.AphorismFiles);
  std::vector<FileListRow> rows = model.Rows(f.core.Ports().files, f.core.Language.Words.DescriptionMarker);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Descriptions(rows), (Paths{"", U(" Даты"), "", U(" Даты")}));
  EXPECT_EQ(rows[0].path, "C:\\missing.txt");
  EXPECT_EQ(rows[3].path, "C:\\a.txt");
}

TEST(FileListDescription, FilesOfEveryEncodingAndLineEndShowTheirDescription) {
  for (test::Saved saved : test::kEverySaved) {
    // DescriptionInText ends only at CR LF, yet here the description must stop at the first line
    // end of every sort, so Rows has to bring the text to one form before it searches. In the
    // message, adding 0 prints the line-end character as a number instead of a raw control
    // character.
    for (const char* end : test::kEveryLineEnd) {
      CoreFixture f;
      f.files.files["C:\\d.txt"] = test::Encode(";ОПИСАНИЕ: Праздники «и» дни\n25.12 Рождество\n", saved, end);
      f.core.Files.DatesFiles = {Entry("C:\\d.txt")};
      EXPECT_EQ(Descriptions(FileListModel(f.core.Files.DatesFiles)
                                 .Rows(f.core.Ports().files, f.core.Language.Words.DescriptionMarker)),
                (Paths{U(" Праздники «и» дни")}))
          << test::Name(saved) << " " << end[0] + 0;
    }
  }
}

TEST(FileListDescription, ALanguageThatReplacesTheMarkerHidesBuiltInDescriptions) {
  CoreFixture f;
  // Entry 2901 of the language file replaces the marker, which is what turns the two descriptions
  // round below.
  f.files.files["C:\\lang\\en.lng"] = "1000=English\r\n2901=;DESCRIPTION:\r\n";
  f.files.files["C:\\ru.txt"] = U(";ОПИСАНИЕ: Русский\r\n");
  f.files.files["C:\\en.txt"] = ";DESCRIPTION: English\r\n";
  f.core.Files.DatesFiles = {Entry("C:\\ru.txt"), Entry("C:\\en.txt")};

  EXPECT_EQ(
      Descriptions(
          FileListModel(f.core.Files.DatesFiles).Rows(f.core.Ports().files, f.core.Language.Words.DescriptionMarker)),
      (Paths{U(" Русский"), ""}));
  ASSERT_TRUE(f.core.ApplyLanguageFile("C:\\lang\\en.lng"));
  // The files and the list are unchanged; only the marker differs. It is fetched from the core
  // again, since the one from before the switch would still find the Russian text.
  EXPECT_EQ(
      Descriptions(
          FileListModel(f.core.Files.DatesFiles).Rows(f.core.Ports().files, f.core.Language.Words.DescriptionMarker)),
      (Paths{"", " English"}));
}

// The buffer is a run of zero-terminated strings closed by an empty one. A single string is the
// whole path; when names follow, the first is their folder. A backslash is put between them unless
// the folder already ends in one, so "C:\\" and a.txt give C:\\a.txt. Whatever stands after the
// empty string is ignored, and the end of the buffer closes the list too.
TEST(FileListSelection, OnePathOrAFolderWithItsNamesInOrder) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    // The cases use the s suffix so that the zero bytes inside count as content; a plain literal
    // would be cut at the first one.
    std::string buffer;
    Paths expected;
  } cases[] = {
      {"one file", "C:\\Docs\\dates.txt\0\0"s, {"C:\\Docs\\dates.txt"}},
      {"several in a folder",
       "C:\\Docs\0b.txt\0a.txt\0c d.txt\0\0"s,
       {"C:\\Docs\\b.txt", "C:\\Docs\\a.txt", "C:\\Docs\\c d.txt"}},
      {"several in a drive's root", "C:\\\0a.txt\0b.txt\0\0"s, {"C:\\a.txt", "C:\\b.txt"}},
      {"the same name twice", "C:\\D\0a.txt\0a.txt\0\0"s, {"C:\\D\\a.txt", "C:\\D\\a.txt"}},
      {"nothing chosen", "\0\0"s, {}},
      {"rest of a large buffer ignored", "C:\\a.txt\0\0C:\\stale\0old.txt\0\0"s, {"C:\\a.txt"}},
      {"no final zero bytes", "C:\\D\0a.txt"s, {"C:\\D\\a.txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFileSelection(c.buffer), c.expected) << c.name;
}

TEST(FileListEdit, RemovingRowsOneAndThreeOfFiveKeepsTheOthersInOrder) {
  Paths list = {"r0", "r1", "r2", "r3", "r4"};
  struct Case {
    const char* name;
    // Numbers refer to the rows as they stood before the removal. Taking out row 1 and then
    // whatever has become row 3 would delete r4 instead of r3. Order does not matter, a repeated
    // number removes one row, and a number past the end, such as 5 here, is ignored.
    std::vector<std::size_t> selected;
    Paths expected;
  } cases[] = {
      {"rows 1 and 3", {1, 3}, {"r0", "r2", "r4"}},
      {"given highest first", {3, 1}, {"r0", "r2", "r4"}},
      {"a row named twice", {1, 1}, {"r0", "r2", "r3", "r4"}},
      {"every row", {0, 1, 2, 3, 4}, {}},
      {"a row past the end", {4, 5}, {"r0", "r1", "r2", "r3"}},
      {"nothing selected", {}, list},
  };
  for (const Case& c : cases) {
    FileListModel model(list);
    model.Remove(c.selected);
    EXPECT_EQ(model.Paths(), c.expected) << c.name;
    EXPECT_EQ(list.size(), 5u) << c.name << ": only Commit writes the list";
  }
}

TEST(FileListEdit, CommitReplacesTheDatesListInOrderWithPathsOnly) {
  CoreFixture f;
  // Filled with values other than the defaults, so that the checks after Commit can tell a reset
  // entry from one carried over.
  DateFileEntry composed{"C:\\old.txt", 120, 7, "y", "t", "m", {}};
  f.core.Files.DatesFiles = {composed, Entry("C:\\gone.txt")};
  f.core.Files.EventsFiles = {Entry("C:\\events.txt")};
  FileListModel model(f.core.Files.DatesFiles);
  model.Append({"C:\\new.txt", "C:\\old.txt"});
  // After the append the copy is old, gone, new, old; removing row 1 drops gone and leaves three.
  // The repeated old.txt stays, as the model does not merge equal paths.
  model.Remove({1});
  EXPECT_EQ(f.core.Files.DatesFiles.size(), 2u);  // a cancelled dialog leaves the list as it was

  model.Commit();
  ASSERT_EQ(f.core.Files.DatesFiles.size(), 3u);
  const char* expected[] = {"C:\\old.txt", "C:\\new.txt", "C:\\old.txt"};
  for (size_t i = 0; i < 3; ++i) {
    const DateFileEntry& e = f.core.Files.DatesFiles[i];
    EXPECT_EQ(e.path, expected[i]) << i;
    // Even old.txt, which was in the list all along, comes back with its offset, period and
    // headers cleared: Commit carries over nothing but paths.
    EXPECT_EQ(e.endOffset, 0) << i;
    EXPECT_EQ(e.period, 0) << i;
    EXPECT_EQ(e.yesterdayHeader + e.todayHeader + e.tomorrowHeader, "") << i;
  }
  // The events list belongs to no model here and must come through the commit untouched.
  ASSERT_EQ(f.core.Files.EventsFiles.size(), 1u);
  EXPECT_EQ(f.core.Files.EventsFiles[0].path, "C:\\events.txt");
}

TEST(FileListEdit, CommitReplacesTheAphorismListAndMayEmptyIt) {
  Paths aphorisms = {"C:\\a.txt", "C:\\b.txt"};
  FileListModel model(aphorisms);
  model.Append({"C:\\c.txt"});
  model.Commit();
  EXPECT_EQ(aphorisms, (Paths{"C:\\a.txt", "C:\\b.txt", "C:\\c.txt"}));
  // The model stays usable after a commit, and its rows now include the appended one, so 0 to 2
  // covers them all.
  model.Remove({0, 1, 2});
  model.Commit();
  EXPECT_TRUE(aphorisms.empty());
}

}  // namespace
}  // namespace qv
