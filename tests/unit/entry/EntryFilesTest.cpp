// Adding, changing and removing entries from the panes: the line a pane line came from, read
// again, and each write checked against the file as it is now.
#include <gtest/gtest.h>

#include "tests/unit/engine/EngineTestSupport.h"
#include "windows/entry/EntryFiles.h"

namespace qv {
namespace {

using test::Composer;
using test::U;

// The logical line of the pane whose text holds needle.
int LineWith(const MessagePane& pane, const std::string& needle) {
  // Walks the text by its CR LF ends and counts lines from 0, giving -1 when the needle is
  // nowhere. Each line must end with CR LF, since the next start is taken 2 bytes past the end
  // found.
  size_t start = 0;
  for (int k = 0; start < pane.text.size(); ++k) {
    const size_t end = pane.text.find("\r\n", start);
    if (pane.text.substr(start, end - start).find(U(needle)) != std::string::npos) return k;
    start = end + 2;
  }
  return -1;
}

TEST(EntryFiles, APaneLineIsChangedAndRemovedInItsFileInTheFilesOwnEncoding) {
  for (test::Saved saved : test::kEverySaved) {
    Composer c;
    c.list.push_back(test::Entry("C:\\b.txt"));
    // The file's bytes are set directly so that each encoding gets its turn. The first line is no
    // dated entry and has to come through both writes unchanged.
    c.files.files["C:\\b.txt"] = test::Encode(";ОПИСАНИЕ:Дни\n9.11 Анна\n12.11 Олег\n", saved, "\n");
    c.Run();
    EntryOrigin origin;
    ASSERT_TRUE(OriginOfPaneLine(c.pane, LineWith(c.pane, "Олег"), c.list, false, c.files, origin)) << Name(saved);
    EXPECT_EQ(test::Show(origin.lineText), "12.11 Олег");
    // The target is the origin's own file, so the line is replaced where it stands and not moved
    // to the end.
    EXPECT_EQ(ChangeEntry(c.files, origin, origin.file, U("13.11.1990 Олег")), EditOutcome::Written);
    EXPECT_EQ(c.files.files["C:\\b.txt"], test::Encode(";ОПИСАНИЕ:Дни\n9.11 Анна\n13.11.1990 Олег\n", saved, "\n"));
    // The pane was composed before the change: its line no longer stands, and nothing is written.
    EXPECT_FALSE(OriginOfPaneLine(c.pane, LineWith(c.pane, "Олег"), c.list, false, c.files, origin));
    // The removal compares with the file once more by itself, so it refuses even when the caller
    // ignores the failed lookup above.
    EXPECT_EQ(RemoveEntry(c.files, origin), EditOutcome::LineMoved);
    // The pane and the entries gathered for it are emptied first, so that what the second run
    // composes comes from the changed file alone.
    c.pane = MessagePane();
    c.todayEntries.clear();
    c.Run();
    ASSERT_TRUE(OriginOfPaneLine(c.pane, LineWith(c.pane, "Анна"), c.list, false, c.files, origin));
    EXPECT_EQ(RemoveEntry(c.files, origin), EditOutcome::Written);
    EXPECT_EQ(c.files.files["C:\\b.txt"], test::Encode(";ОПИСАНИЕ:Дни\n13.11.1990 Олег\n", saved, "\n"));
  }
}

TEST(EntryFiles, AChangeIntoAnotherFileMovesTheLineAndARefusalTouchesNeither) {
  Composer c;
  c.AddFile("C:\\d.txt", "10.11 Иван\r\n11.11 Пётр\r\n");
  c.Run();
  EntryOrigin origin;
  ASSERT_TRUE(OriginOfPaneLine(c.pane, LineWith(c.pane, "Пётр"), c.list, false, c.files, origin));
  // The events file is not in the composed list: a change can go to a file that the pane never
  // showed.
  c.files.files["C:\\e.txt"] = U("1.1.2002 Новый год\r\n");
  const EntryTarget events{"C:\\e.txt", true};
  // The line still starts at the same offset, so only the comparison of its text can reveal the
  // edit.
  c.files.files["C:\\d.txt"] = U("10.11 Иван\r\n11.11 Пётр!\r\n");  // edited meanwhile
  // The old line has to be checked before anything is appended to the target; otherwise a refusal
  // would leave the entry in both files.
  EXPECT_EQ(ChangeEntry(c.files, origin, events, U("11.11.2001 Пётр")), EditOutcome::LineMoved);
  EXPECT_EQ(c.files.files["C:\\e.txt"], U("1.1.2002 Новый год\r\n"));
  c.files.files["C:\\d.txt"] = U("10.11 Иван\r\n11.11 Пётр\r\n");
  // With the old bytes back, the same origin is valid again: the refused attempt did not use it
  // up.
  EXPECT_EQ(ChangeEntry(c.files, origin, events, U("11.11.2001 Пётр")), EditOutcome::Written);
  EXPECT_EQ(c.files.files["C:\\d.txt"], U("10.11 Иван\r\n"));
  EXPECT_EQ(c.files.files["C:\\e.txt"], U("1.1.2002 Новый год\r\n11.11.2001 Пётр\r\n"));
}

TEST(EntryFiles, LinesOfNoFileOfferNoOrigin) {
  Composer c;
  c.AddFile("C:\\d.txt", "10.11 Иван\r\n");
  c.Run();
  EntryOrigin origin;
  // An index beyond the pane's lines is refused, not read.
  EXPECT_FALSE(OriginOfPaneLine(c.pane, 5, c.list, false, c.files, origin));
  // A file index of -1 marks a line that came from no file, even though its text is still in the
  // pane.
  c.pane.lines[0].file = -1;
  EXPECT_FALSE(OriginOfPaneLine(c.pane, 0, c.list, false, c.files, origin));
}

TEST(EntryFiles, TheTargetFollowsTheKindAndANewFileIsOfferedInDocuments) {
  FileLists lists;
  // With no file in either list there is nothing to point at, so callers must check for -1 before
  // they index the targets.
  EXPECT_EQ(DefaultTarget(EntryTargets(lists), EntryKind::Yearly), -1);
  lists.EventsFiles.push_back(test::Entry("C:\\e.txt"));
  EXPECT_EQ(DefaultTarget(EntryTargets(lists), EntryKind::Yearly), 0);  // the other list's, when its own is empty
  lists.DatesFiles.push_back(test::Entry("C:\\d.txt"));
  lists.DatesFiles.push_back(test::Entry("C:\\d2.txt"));
  const std::vector<EntryTarget> targets = EntryTargets(lists);
  ASSERT_EQ(targets.size(), 3u);
  // Of two files in the same list the first one is the default.
  EXPECT_EQ(targets[DefaultTarget(targets, EntryKind::Yearly)].path, "C:\\d.txt");
  EXPECT_EQ(targets[DefaultTarget(targets, EntryKind::PlannedEvent)].path, "C:\\e.txt");
  EXPECT_TRUE(targets[DefaultTarget(targets, EntryKind::PlannedEvent)].eventsFile);
  EXPECT_EQ(NewEntryFilePath("C:\\Users\\Анна\\Documents", false, '\\'),
            "C:\\Users\\Анна\\Documents\\QUILLET! vespera\\dates.txt");
  // The flag picks events.txt over dates.txt, and a folder that already ends with the separator
  // gets no second one.
  EXPECT_EQ(NewEntryFilePath("C:\\Docs\\", true, '\\'), "C:\\Docs\\QUILLET! vespera\\events.txt");
  test::MemoryFileSystem files;
  // The file does not exist yet, so adding the entry creates it, with the byte-order mark and CR
  // LF of a new file.
  EXPECT_EQ(AddEntry(files, EntryTarget{"C:\\Docs\\dates.txt", false}, U("15.03.1980 Иван")), EditOutcome::Written);
  EXPECT_EQ(files.files["C:\\Docs\\dates.txt"],
            "\xEF\xBB\xBF"
            "15.03.1980 Иван\r\n");
  // Each outcome other than Written needs a message to show the user; 0 would mean there is none.
  for (EditOutcome o : {EditOutcome::LineMoved, EditOutcome::Unreadable, EditOutcome::NotWritten}) {
    EXPECT_NE(EditOutcomeText(o), 0);
  }
}

}  // namespace
}  // namespace qv
