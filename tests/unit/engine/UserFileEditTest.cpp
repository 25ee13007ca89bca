// The one write into a user's file: a changed, removed or appended line in every encoding and
// line end with every other byte kept, the refusal when the line moved, and a new file.
#include <gtest/gtest.h>

#include "engine/UserFileEdit.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/TestText.h"

namespace qv {
namespace {

using test::U;

const char* const kLines[] = {"9.11 Анна", "10.11 Иван", "10.11 Пётр"};

// The file's bytes before line k (the byte-order mark included): the line's offset.
int OffsetOf(int k, test::Saved saved, const char* end) {
  std::string prefix;
  for (int i = 0; i < k; ++i) prefix += std::string(kLines[i]) + "\n";
  return static_cast<int>(test::Encode(prefix, saved, end).size());
}

LineEdit At(LineEditKind kind, int k, test::Saved saved, const char* end, const char* newText = "") {
  return LineEdit{kind, OffsetOf(k, saved, end), U(kLines[k]), U(newText)};
}

TEST(EditUserFile, ChangesRemovesAndAppendsInTheFilesOwnEncodingAndLineEnds) {
  const std::string before = "9.11 Анна\n10.11 Иван\n10.11 Пётр";
  for (test::Saved saved : test::kEverySaved) {
    for (const char* end : test::kEveryLineEnd) {
      for (const char* last : {"", "\n"}) {
        const std::string where = std::string(test::Name(saved)) + ", line end " + std::to_string(end[0] + 0) +
                                  (*last ? ", with a last line end" : "");
        const struct {
          const char* name;
          LineEdit edit;
          std::string after;
        } rows[] = {
            {"change", At(LineEditKind::Replace, 1, saved, end, "11.11 Иван Петрович"),
             "9.11 Анна\n11.11 Иван Петрович\n10.11 Пётр" + std::string(last)},
            {"change the last", At(LineEditKind::Replace, 2, saved, end, "Пн Ёлка"),
             "9.11 Анна\n10.11 Иван\nПн Ёлка" + std::string(last)},
            {"remove", At(LineEditKind::Remove, 1, saved, end), "9.11 Анна\n10.11 Пётр" + std::string(last)},
            {"remove the first", At(LineEditKind::Remove, 0, saved, end), "10.11 Иван\n10.11 Пётр" + std::string(last)},
            {"remove the last", At(LineEditKind::Remove, 2, saved, end), "9.11 Анна\n10.11 Иван\n"},
            {"comment out", At(LineEditKind::CommentOut, 2, saved, end),
             "9.11 Анна\n10.11 Иван\n;10.11 Пётр" + std::string(last)},
            {"append", LineEdit{LineEditKind::Append, 0, {}, U("25.12 Ёлка")}, before + "\n25.12 Ёлка\n"},
        };
        for (const auto& row : rows) {
          test::MemoryFileSystem files;
          files.files["C:\\d.txt"] = test::Encode(before + last, saved, end);
          EXPECT_EQ(EditUserFile(files, "C:\\d.txt", {row.edit}, false), EditOutcome::Written) << where << row.name;
          EXPECT_EQ(files.files["C:\\d.txt"], test::Encode(row.after, saved, end)) << where << ", " << row.name;
        }
      }
    }
  }
}

// The file was edited after it was read: a change or removal touches nothing and says so,
// while the done marks (skipMoved) keep what still stands.
TEST(EditUserFile, ALineNoLongerWhereItWasIsRefused) {
  for (const char* edited : {"новая\r\n9.11 Анна\r\n10.11 Иван\r\n10.11 Пётр\r\n", "9.11 Анна\r\n10.11 Иван!\r\n",
                             "9.11 Анна\r\n;10.11 Иван\r\n", "9.11 Анна\r\n"}) {
    test::MemoryFileSystem files;
    files.files["C:\\d.txt"] = U(edited);
    const std::vector<LineEdit> edits = {At(LineEditKind::Remove, 1, test::Saved::Cp1251, "\r\n"),
                                         At(LineEditKind::Replace, 0, test::Saved::Cp1251, "\r\n", "9.11 Аня")};
    EXPECT_EQ(EditUserFile(files, "C:\\d.txt", edits, false), EditOutcome::LineMoved) << edited;
    EXPECT_EQ(files.files["C:\\d.txt"], U(edited));
    EXPECT_EQ(files.writes, 0);
  }
  test::MemoryFileSystem files;
  files.files["C:\\d.txt"] = U("9.11 Анна\r\n10.11 Иван!\r\n10.11 Пётр\r\n");
  const std::vector<LineEdit> marks = {At(LineEditKind::CommentOut, 1, test::Saved::Cp1251, "\r\n"),
                                       At(LineEditKind::CommentOut, 0, test::Saved::Cp1251, "\r\n")};
  EXPECT_EQ(EditUserFile(files, "C:\\d.txt", marks, true), EditOutcome::Written);
  EXPECT_EQ(files.files["C:\\d.txt"], U(";9.11 Анна\r\n10.11 Иван!\r\n10.11 Пётр\r\n"));
}

// A line met twice (its file named in both lists) is edited once.
TEST(EditUserFile, TwoEditsOfOneLineMakeOne) {
  test::MemoryFileSystem files;
  files.files["C:\\d.txt"] = U("9.11 Анна\r\n10.11 Иван\r\n");
  const LineEdit mark = At(LineEditKind::CommentOut, 1, test::Saved::Cp1251, "\r\n");
  EXPECT_EQ(EditUserFile(files, "C:\\d.txt", {mark, mark}, true), EditOutcome::Written);
  EXPECT_EQ(files.files["C:\\d.txt"], U("9.11 Анна\r\n;10.11 Иван\r\n"));
}

TEST(EditUserFile, AFileThatCannotBeReadOrWrittenStaysAsItWas) {
  test::MemoryFileSystem files;
  const std::string content = U("10.11 Иван\r\n");
  files.files["C:\\d.txt"] = content;
  files.readOnly.insert("C:\\d.txt");
  const LineEdit remove = At(LineEditKind::Remove, 1, test::Saved::Cp1251, "\r\n");
  EXPECT_EQ(EditUserFile(files, "C:\\d.txt", {LineEdit{LineEditKind::Remove, 0, U("10.11 Иван"), {}}}, false),
            EditOutcome::NotWritten);
  EXPECT_EQ(files.files["C:\\d.txt"], content);
  EXPECT_EQ(EditUserFile(files, "C:\\none.txt", {remove}, false), EditOutcome::Unreadable);
  EXPECT_EQ(files.files.count("C:\\none.txt"), 0u);
}

TEST(AppendEntryLine, ANewFileIsUtf8WithAByteOrderMarkAndCrLf) {
  test::MemoryFileSystem files;
  EXPECT_EQ(AppendEntryLine(files, "C:\\new.txt", U("15.03.1980 Иван")), EditOutcome::Written);
  EXPECT_EQ(files.files["C:\\new.txt"],
            "\xEF\xBB\xBF"
            "15.03.1980 Иван\r\n");
  files.files["C:\\empty.txt"] = "";
  EXPECT_EQ(AppendEntryLine(files, "C:\\empty.txt", U("Пн Ёлка")), EditOutcome::Written);
  EXPECT_EQ(files.files["C:\\empty.txt"],
            "\xEF\xBB\xBF"
            "Пн Ёлка\r\n");
  // An existing file keeps its encoding and line end: UTF-8 with CR LF, Windows-1251 with LF.
  EXPECT_EQ(AppendEntryLine(files, "C:\\new.txt", U("Пн Ёлка")), EditOutcome::Written);
  EXPECT_EQ(files.files["C:\\new.txt"],
            "\xEF\xBB\xBF"
            "15.03.1980 Иван\r\nПн Ёлка\r\n");
  files.files["C:\\lf.txt"] = U("; даты\n1.1 Год");
  EXPECT_EQ(AppendEntryLine(files, "C:\\lf.txt", U("Пн Ёлка")), EditOutcome::Written);
  EXPECT_EQ(files.files["C:\\lf.txt"], U("; даты\n1.1 Год\nПн Ёлка\n"));
  // A file that is there but cannot be read is never made anew.
  files.files["C:\\held.txt"] = "1.1 x\r\n";
  files.unreadable.insert("C:\\held.txt");
  EXPECT_EQ(AppendEntryLine(files, "C:\\held.txt", "2.2 y"), EditOutcome::Unreadable);
  EXPECT_EQ(files.files["C:\\held.txt"], "1.1 x\r\n");
}

}  // namespace
}  // namespace qv
