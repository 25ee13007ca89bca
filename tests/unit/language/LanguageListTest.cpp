// The language list of the settings: the built-in language first, then the files that name
// themselves, in the file system's order, with the current file selected.
#include <gtest/gtest.h>

#include "language/LanguageList.h"
#include "tests/support/MemoryFileSystem.h"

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

}  // namespace
}  // namespace qv
