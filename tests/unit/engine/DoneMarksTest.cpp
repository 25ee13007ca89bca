// The done-mark write-back: switched-off today lines become comments, and a file that changed,
// vanished or cannot be written is never damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/DoneMarks.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "platform/posix/PosixFileSystem.h"
#include "tests/unit/engine/EngineTestSupport.h"

namespace qv {
namespace {

using test::Composer;

// Switches off the mark of the today line whose text holds needle.
void SwitchOff(Composer& c, const std::string& needle) {
  for (size_t k = 0; k < c.todayEntries.size(); ++k) {
    if (c.todayEntries[k].lineText.find(test::U(needle)) != std::string::npos) {
      c.pane.text[static_cast<size_t>(test::MarkPosition(c.pane, static_cast<int>(k)))] = '-';
      TakeDoneMarks(c.pane, c.todayEntries);
      return;
    }
  }
  FAIL() << "no today line with " << needle;
}

TEST(CommitDoneMarks, CommentsOutSwitchedOffLinesOnly) {
  Composer c;
  c.AddFile("C:\\a.txt", "1.1 x\r\n  10.11 one\r\n10.11 two\r\n10.11 three");
  c.AddFile("C:\\b.txt", "10.11 four\r\n");
  c.AddFile("C:\\c.txt", "10.11 five\r\n");
  c.Run();
  SwitchOff(c, "one");
  SwitchOff(c, "three");
  SwitchOff(c, "four");
  EXPECT_TRUE(CommitDoneMarks(c.todayEntries, c.files));
  EXPECT_EQ(c.files.files["C:\\a.txt"], "1.1 x\r\n;  10.11 one\r\n10.11 two\r\n;10.11 three");
  EXPECT_EQ(c.files.files["C:\\b.txt"], ";10.11 four\r\n");
  EXPECT_EQ(c.files.files["C:\\c.txt"], "10.11 five\r\n");
  EXPECT_EQ(c.files.writes, 2);  // a file with nothing switched off is not rewritten

  // The next composition no longer shows the commented lines.
  c.todayEntries.clear();
  c.Run();
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"+Сегодня two", "+Сегодня five"}));
}

TEST(CommitDoneMarks, SecondFileFirstLine) {
  Composer c;
  c.AddFile("C:\\a.txt", "1.1 x\r\n2.2 y");
  c.AddFile("C:\\b.txt", ";СЕГОДНЯ:[b] \r\n");
  c.files.files["C:\\b.txt"] = "10.11 first\r\n" + test::U(";СЕГОДНЯ:[b] \r\n");
  c.Run();
  ASSERT_EQ(c.todayEntries.size(), 1u);
  EXPECT_EQ(test::Show(c.pane.text), "+Сегодня [b] first\r\n");
  SwitchOff(c, "first");
  EXPECT_TRUE(CommitDoneMarks(c.todayEntries, c.files));
  EXPECT_EQ(c.files.files["C:\\b.txt"], ";10.11 first\r\n" + test::U(";СЕГОДНЯ:[b] \r\n"));
  EXPECT_EQ(c.files.files["C:\\a.txt"], "1.1 x\r\n2.2 y");
}

// A file in both lists: every mark lands on its own line, though its entries are apart.
TEST(CommitDoneMarks, OneFileInTwoPanes) {
  Composer dates;
  dates.AddFile("C:\\shared.txt", "10.11 a\r\n10.11 b\r\n");
  dates.AddFile("C:\\other.txt", "10.11 c\r\n");
  dates.Run();
  Composer events;
  events.files = dates.files;
  events.todayEntries = dates.todayEntries;
  events.list.push_back(test::Entry("C:\\shared.txt"));
  events.Run();
  std::vector<TodayEntry>& entries = events.todayEntries;
  ASSERT_EQ(entries.size(), 5u);  // shared a, shared b, other c (dates); shared a, shared b (events)
  dates.pane.text[static_cast<size_t>(test::MarkPosition(dates.pane, 0))] = '-';    // "a" in the dates pane
  events.pane.text[static_cast<size_t>(test::MarkPosition(events.pane, 4))] = '-';  // "b" in the events pane
  TakeDoneMarks(dates.pane, entries);
  TakeDoneMarks(events.pane, entries);
  EXPECT_TRUE(CommitDoneMarks(entries, events.files));
  EXPECT_EQ(events.files.files["C:\\shared.txt"], ";10.11 a\r\n;10.11 b\r\n");
  EXPECT_EQ(events.files.files["C:\\other.txt"], "10.11 c\r\n");
  EXPECT_EQ(events.files.writes, 1);
}

TEST(CommitDoneMarks, AFileThatFailsCostsNoOtherFileItsMarks) {
  enum Fault { kReadOnly, kUnreadable, kDeleted, kEmptied };
  for (Fault fault : {kReadOnly, kUnreadable, kDeleted, kEmptied}) {
    Composer c;
    c.AddFile("C:\\a.txt", "10.11 a\r\n");
    c.AddFile("C:\\b.txt", "10.11 b\r\n");
    c.AddFile("C:\\c.txt", "10.11 c\r\n");
    c.Run();
    for (const char* t : {"a", "b", "c"}) SwitchOff(c, t);
    switch (fault) {
      case kReadOnly:
        c.files.readOnly.insert("C:\\b.txt");
        break;
      case kUnreadable:
        c.files.unreadable.insert("C:\\b.txt");
        break;
      case kDeleted:
        c.files.files.erase("C:\\b.txt");
        break;
      case kEmptied:
        c.files.files["C:\\b.txt"] = "";
        break;
    }
    EXPECT_FALSE(CommitDoneMarks(c.todayEntries, c.files)) << fault;
    EXPECT_EQ(c.files.files["C:\\a.txt"], ";10.11 a\r\n") << fault;
    if (fault == kReadOnly || fault == kUnreadable) {
      EXPECT_EQ(c.files.files["C:\\b.txt"], "10.11 b\r\n") << fault;
    }
    EXPECT_EQ(c.files.files.count("C:\\b.txt"), fault == kDeleted ? 0u : 1u) << fault;  // never made anew
    EXPECT_EQ(c.files.files["C:\\c.txt"], ";10.11 c\r\n") << fault;
    EXPECT_EQ(c.files.writes, 2) << fault;
  }
}

// The file changed between composition and write-back: only lines still where they were read
// are commented out; nothing lands inside another line.
TEST(CommitDoneMarks, StaleOffsetsAreSkipped) {
  struct Row {
    const char* name;
    const char* edited;  // the file's content at write-back
    const char* expected;
  } rows[] = {
      {"line inserted above", "new line\r\n10.11 a\r\n10.11 b\r\n", "new line\r\n10.11 a\r\n10.11 b\r\n"},
      {"already commented", ";10.11 a\r\n10.11 b\r\n", ";10.11 a\r\n10.11 b\r\n"},
      {"first line changed", "10.11 A\r\n10.11 b\r\n", "10.11 A\r\n;10.11 b\r\n"},
      {"line made longer", "10.11 ab\r\n10.11 b\r\n", "10.11 ab\r\n10.11 b\r\n"},
      {"truncated", "10.11 a\r\n", ";10.11 a\r\n"},
      {"cut inside the first", "10.1", "10.1"},
      {"unchanged", "10.11 a\r\n10.11 b\r\n", ";10.11 a\r\n;10.11 b\r\n"},
  };
  for (const Row& r : rows) {
    Composer c;
    c.AddFile("C:\\a.txt", "10.11 a\r\n10.11 b\r\n");
    c.Run();
    SwitchOff(c, "a");
    SwitchOff(c, "b");
    c.files.files["C:\\a.txt"] = r.edited;
    CommitDoneMarks(c.todayEntries, c.files);
    EXPECT_EQ(c.files.files["C:\\a.txt"], r.expected) << r.name;
  }
}

// Switched-off lines in a file as each editor saves it: the ";" in the file's own encoding at
// the start of each line, every other byte as it was (the BOM, the line ends, a missing last
// one). The last line is switched off too, with and without a line end after it.
TEST(CommitDoneMarks, WritesInTheFilesOwnEncodingAndLineEnds) {
  const std::string before = "9.11 Анна\n  10.11 Иван Петрович\n10.11 Ёлка\n10.11 Пётр";
  const std::string after = "9.11 Анна\n;  10.11 Иван Петрович\n10.11 Ёлка\n;10.11 Пётр";
  for (test::Saved saved : test::kEverySaved) {
    for (const char* end : test::kEveryLineEnd) {
      for (const char* last : {"", "\n"}) {
        const std::string where = std::string(test::Name(saved)) + ", line end " + std::to_string(end[0] + 0) +
                                  (*last ? ", with a last line end" : "");
        Composer c;
        c.list.push_back(test::Entry("C:\\d.txt"));
        c.files.files["C:\\d.txt"] = test::Encode(before + last, saved, end);
        c.Run();
        ASSERT_EQ(c.Lines(),
                  (std::vector<std::string>{"Вчера Анна", "+Сегодня Иван Петрович", "+Сегодня Ёлка", "+Сегодня Пётр"}))
            << where;
        SwitchOff(c, "Иван");
        SwitchOff(c, "Пётр");
        EXPECT_TRUE(CommitDoneMarks(c.todayEntries, c.files)) << where;
        EXPECT_EQ(c.files.files["C:\\d.txt"], test::Encode(after + last, saved, end)) << where;
      }
    }
  }
}

// The file was changed and saved again between reading and write-back: a line that no longer
// stands where it was read keeps the user's edit.
TEST(CommitDoneMarks, EditedUtf8FileKeepsItsEdit) {
  struct Row {
    const char* name;
    std::string edited;
    std::string expected;
  } rows[] = {
      {"a line inserted above", test::Encode("новая\n10.11 Ёлка\n10.11 Иван\n", test::Saved::Utf8, "\n"),
       test::Encode("новая\n10.11 Ёлка\n10.11 Иван\n", test::Saved::Utf8, "\n")},
      {"a letter changed, the length kept", test::Encode("10.11 Ёлка\n10.11 Иаан\n", test::Saved::Utf8, "\n"),
       test::Encode("10.11 Ёлка\n10.11 Иаан\n", test::Saved::Utf8, "\n")},
      {"saved again in Windows-1251", test::Encode("10.11 Ёлка\n10.11 Иван\n", test::Saved::Cp1251, "\n"),
       test::Encode("10.11 Ёлка\n10.11 Иван\n", test::Saved::Cp1251, "\n")},
      {"the BOM added", test::Encode("10.11 Ёлка\n10.11 Иван\n", test::Saved::Utf8Bom, "\n"),
       test::Encode("10.11 Ёлка\n10.11 Иван\n", test::Saved::Utf8Bom, "\n")},
      {"unchanged", test::Encode("10.11 Ёлка\n10.11 Иван\n", test::Saved::Utf8, "\n"),
       test::Encode("10.11 Ёлка\n;10.11 Иван\n", test::Saved::Utf8, "\n")},
  };
  for (const Row& r : rows) {
    Composer c;
    c.list.push_back(test::Entry("C:\\a.txt"));
    c.files.files["C:\\a.txt"] = test::Encode("10.11 Ёлка\n10.11 Иван\n", test::Saved::Utf8, "\n");
    c.Run();
    SwitchOff(c, "Иван");
    c.files.files["C:\\a.txt"] = r.edited;
    CommitDoneMarks(c.todayEntries, c.files);
    EXPECT_EQ(c.files.files["C:\\a.txt"], r.expected) << r.name;
  }
}

TEST(CommitDoneMarks, NothingToDo) {
  test::MemoryFileSystem files;
  EXPECT_TRUE(CommitDoneMarks({}, files));
  Composer c;
  c.AddFile("C:\\a.txt", "10.11 a\r\n");
  c.Run();
  c.pane.text.clear();  // the line gone, and its mark with it
  TakeDoneMarks(c.pane, c.todayEntries);
  EXPECT_TRUE(CommitDoneMarks(c.todayEntries, c.files));
  EXPECT_EQ(c.files.writes, 0);
}

class FixedClock final : public Clock {
 public:
  LocalTime Now() override { return LocalTime{2001, 11, 10, 6, 12, 0, 0}; }
};

// The core composes with the day of its clock and writes the marks through its file port.
TEST(CommitDoneMarks, ThroughTheCore) {
  test::MemoryFileSystem files;
  FixedClock clock;
  BuiltinStringSource strings;
  CorePorts ports{nullptr, &files, &strings, &clock, "C:\\QV\\quilvesp.exe"};
  ReminderCore core(ports);
  files.files["C:\\d.txt"] = "10.11 a\r\n11.11 b\r\n";
  core.Files.DatesFiles.push_back(test::Entry("C:\\d.txt"));
  MessagePane pane;
  std::string title;
  EXPECT_EQ(core.ComposeList(core.Files.DatesFiles, pane, title, core.Settings.InformBefore), 1);
  EXPECT_EQ(test::Show(pane.text), "+Сегодня a\r\nЗавтра b\r\n");
  ASSERT_EQ(core.Files.TodayEntries.size(), 1u);
  pane.text[static_cast<size_t>(test::MarkPosition(pane, 0))] = '-';
  TakeDoneMarks(pane, core.Files.TodayEntries);
  core.CommitDoneMarks();
  EXPECT_EQ(files.files["C:\\d.txt"], ";10.11 a\r\n11.11 b\r\n");
}

// The title word of a language file in use (key 5007) heads the today summary.
TEST(ComposeList, TitleWordThroughTheCore) {
  test::MemoryFileSystem files;
  FixedClock clock;
  BuiltinStringSource strings;
  CorePorts ports{nullptr, &files, &strings, &clock, "C:\\QV\\quilvesp.exe"};
  ReminderCore core(ports);
  files.files["C:\\d.txt"] = "10.11 a\r\n";
  files.files["C:\\QV\\test.lng"] = test::U("5007=Ныне\r\n");
  core.Files.DatesFiles.push_back(test::Entry("C:\\d.txt"));
  ASSERT_TRUE(core.ApplyLanguageFile("C:\\QV\\test.lng"));
  MessagePane pane;
  std::string title;
  core.ComposeList(core.Files.DatesFiles, pane, title, core.Settings.InformBefore);
  EXPECT_EQ(test::Show(title), "Ныне a");
}

// A real folder: a replace that fails halfway (the file-size limit stops the temporary file's
// write, as a full disk would) leaves the original as it was, and no temporary file behind.
TEST(CommitDoneMarks, OriginalSurvivesAFailedReplaceOnDisk) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qv-donemarks-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "dates.txt").string();
  std::string original = "10.11 a\r\n";
  original.append(100000, 'x');
  original += "\r\n";
  std::ofstream(path, std::ios::binary) << original;

  PosixFileSystem files;
  EngineWords words = test::BuiltinWords();
  std::vector<TodayEntry> entries;
  std::vector<DateFileEntry> list{test::Entry(path)};
  MessagePane pane;
  std::string title;
  ComposeContext context(words, files, test::ExampleDay(), entries);
  ASSERT_EQ(ComposeList(context, list, pane, title, 20), 1);
  pane.text[static_cast<size_t>(test::MarkPosition(pane, 0))] = '-';
  TakeDoneMarks(pane, entries);

  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool committed = CommitDoneMarks(entries, files);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);

  EXPECT_FALSE(committed);
  std::stringstream read;
  read << std::ifstream(path, std::ios::binary).rdbuf();
  EXPECT_EQ(read.str(), original);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

  // With room to write, the same commit succeeds.
  EXPECT_TRUE(CommitDoneMarks(entries, files));
  std::stringstream again;
  again << std::ifstream(path, std::ios::binary).rdbuf();
  EXPECT_EQ(again.str(), ";" + original);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qv
