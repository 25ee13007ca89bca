// The duplicate check and the append: in the target's own encoding and line ends, after the
// file's own decoding, and never twice.
#include <gtest/gtest.h>

#include "import/ImportTargets.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/TestText.h"

namespace qv {
namespace {

using test::Encode;
using test::Saved;
using test::U;

// Checks when two lines count as one entry, and what AppendEntryLines leaves in a file. The
// expected file is encoded as a whole and compared byte for byte, so damage to the old content
// shows as well as a wrong new line. The append test offers a line that differs from an existing
// one only in its blanks, which ties it to the rule SameEntry is tested for.
const EngineWords& Words() {
  static const EngineWords words = BuildEngineWords(BuiltinStringSource());
  return words;
}

TEST(ImportTargets, SameEntryNormalisesBlanksAndDateDigits) {
  EXPECT_TRUE(SameEntry(U("15.03  Иван   Петров "), U("15.03 Иван Петров"), Words()));
  EXPECT_TRUE(SameEntry(U("1.03 Весна"), U("01.03 Весна"), Words()));
  EXPECT_TRUE(SameEntry(U("пн Планёрка"), U("Пн Планёрка"), Words()));
  EXPECT_TRUE(SameEntry(U(";25.12.2027 Отпуск"), U("25.12.2027 Отпуск"), Words()));  // retired
  EXPECT_FALSE(SameEntry(U("15.03 Иван"), U("15.03.1980 Иван"), Words()));
  EXPECT_FALSE(SameEntry(U("15.03 Иван"), U("15.03 Ивана"), Words()));
}

TEST(ImportTargets, AppendsInTheFilesOwnEncodingAndLineEnds) {
  struct Case {
    Saved saved;
    const char* lineEnd;
    // When false, the append must end the last line first, or the new entry would run on from Иван
    // Петров.
    bool lastLineEnded;
  };
  const Case cases[] = {{Saved::Cp1251, "\r\n", true},
                        {Saved::Utf8, "\n", false},
                        {Saved::Utf8Bom, "\r", true},
                        {Saved::Utf16Le, "\r\n", true},
                        {Saved::Utf16Be, "\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.saved));
    const std::string before =
        c.lastLineEnded ? "25.12 Рождество\n15.03 Иван Петров\n" : "25.12 Рождество\n15.03 Иван Петров";
    test::MemoryFileSystem files;
    files.files["d.txt"] = Encode(before, c.saved, c.lineEnd);
    // Starts at a value no append can give, so a count left unset cannot pass.
    int added = -1;
    // The first line is already there apart from a second blank, so one of the two is added.
    ASSERT_TRUE(AppendEntryLines("d.txt", {U("15.03 Иван  Петров"), U("1.09 Школа")}, Words(), files, added));
    EXPECT_EQ(added, 1);
    const std::string after = std::string(c.lastLineEnded ? before : before + "\n") + "1.09 Школа\n";
    EXPECT_EQ(files.files["d.txt"], Encode(after, c.saved, c.lineEnd));
    // The same lines again add nothing and leave the file as it is.
    ASSERT_TRUE(AppendEntryLines("d.txt", {U("1.09 Школа")}, Words(), files, added));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(files.files["d.txt"], Encode(after, c.saved, c.lineEnd));
  }
}

TEST(ImportTargets, ANewFileIsUtf8WithABomAndCrLfAsEveryNewFile) {
  test::MemoryFileSystem files;
  int added = 0;
  // Lines are also checked against those added in the same call, so the repeated one leaves two of
  // three.
  ASSERT_TRUE(AppendEntryLines("new.txt", {U("1.09 Школа"), U("1.09 Школа"), U("2.09 Урок")}, Words(), files, added));
  EXPECT_EQ(added, 2);
  // The mark is a literal of its own because \xBF followed directly by the digit 1 would be read
  // as one longer hex escape.
  EXPECT_EQ(files.files["new.txt"], "\xEF\xBB\xBF" + std::string("1.09 Школа\r\n2.09 Урок\r\n"));
}

}  // namespace
}  // namespace qv
