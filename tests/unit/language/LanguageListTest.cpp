// The language list of the settings: the built-in language first, then the files that name
// themselves, in the file system's order, with the current file selected.
#include <gtest/gtest.h>

#include "language/LanguageList.h"
#include "language/TextTable.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/TestText.h"

namespace qv {
namespace {

using test::MemoryFileSystem;

struct ListFixture {
  MemoryFileSystem files;
  ListFixture() {
    files.files["C:\\Lang\\b-english.lng"] = "[heading]\r\n1000 = English \r\n1001=Settings...\r\n";
    files.files["C:\\Lang\\a-german.lng"] = std::string("1000=Deutsch\r\n\0", 16);
    files.files["C:\\Lang\\c-noname.lng"] = "1001=Settings...\r\n";
    files.files["C:\\Lang\\d-broken.lng"] = "1000=Broken\r\n";
    files.files["C:\\Lang\\notes.txt"] = "1000=Not a language\r\n";
    files.files["C:\\Other\\e-french.lng"] = "1000=Francais\r\n";
    files.unreadable.insert("C:\\Lang\\d-broken.lng");
  }
};

TEST(ListLanguages, OffersReadableFilesWithADisplayName) {
  ListFixture f;
  LanguageList list = ListLanguages(f.files, "C:\\Lang", "b-english.lng", "Russian");
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].fileName, "");
  EXPECT_EQ(list.entries[0].displayName, "Russian");
  EXPECT_EQ(list.entries[1].fileName, "a-german.lng");
  EXPECT_EQ(list.entries[1].displayName, "Deutsch");
  EXPECT_EQ(list.entries[2].fileName, "b-english.lng");
  EXPECT_EQ(list.entries[2].displayName, "English");
  EXPECT_EQ(list.selected, 2);
}

TEST(ListLanguages, SelectsTheBuiltInLanguageWhenTheCurrentFileIsGone) {
  ListFixture f;
  for (const char* current : {"", "gone.lng", "B-ENGLISH.LNG", "c-noname.lng"}) {
    LanguageList list = ListLanguages(f.files, "C:\\Lang", current, "Russian");
    EXPECT_EQ(list.selected, 0) << current;
  }
  LanguageList empty = ListLanguages(f.files, "C:\\Nowhere", "b-english.lng", "Russian");
  ASSERT_EQ(empty.entries.size(), 1u);
  EXPECT_EQ(empty.selected, 0);
}

TEST(ListLanguages, AnEmptyFolderIsTheRootForListingAndReadingAlike) {
  MemoryFileSystem files;
  files.files["\\root.lng"] = "1000=Root\r\n";
  files.files["current.lng"] = "1000=Current folder\r\n";  // relative: the current folder
  LanguageList list = ListLanguages(files, "", "root.lng", "Russian");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[1].fileName, "root.lng");
  EXPECT_EQ(list.entries[1].displayName, "Root");
  EXPECT_EQ(list.selected, 1);
  // The file the start-up reads for the entry chosen is the one that was listed.
  EXPECT_EQ(LanguageFilePath(files, "", "root.lng"), "\\root.lng");
  EXPECT_EQ(LanguageFilePath(files, "C:\\Lang", "root.lng"), "C:\\Lang\\root.lng");
}

// A language file saved by today's editors is listed by its name and read for its texts like
// one in the classic format: Windows-1251 texts, every line end ending a value.
TEST(LanguageFiles, EveryEncodingAndLineEndReadAlike) {
  for (test::Saved saved : test::kEverySaved) {
    for (const char* end : test::kEveryLineEnd) {
      const std::string where = std::string(test::Name(saved)) + " " + std::to_string(end[0] + 0);
      MemoryFileSystem files;
      files.files["C:\\Lang\\ru.lng"] = test::Encode("1000=Русский\n1001 = Настройки…\n1002=Шкура", saved, end);
      LanguageList list = ListLanguages(files, "C:\\Lang", "", "Russian");
      ASSERT_EQ(list.entries.size(), 2u) << where;
      EXPECT_EQ(list.entries[1].displayName, test::U("Русский")) << where;

      TextTable table;
      ASSERT_TRUE(table.LoadLanguageFile(files, "C:\\Lang\\ru.lng")) << where;
      table.LanguageInUse = true;
      std::string text;
      EXPECT_TRUE(table.FindText(1001, text)) << where;
      EXPECT_EQ(text, test::U("Настройки…")) << where;
      EXPECT_TRUE(table.FindText(1002, text)) << where;
      EXPECT_EQ(text, test::U("Шкура")) << where;
    }
  }
}

}  // namespace
}  // namespace qv
