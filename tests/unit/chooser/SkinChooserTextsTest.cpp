// The chooser's texts: built-in strings, or a language file's keys while one is in use; the
// filter in the file dialog's form; the starting file name.
#include <gtest/gtest.h>

#include "engine/ReminderCore.h"
#include "platform/FileDialogFilter.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"
#include "windows/chooser/SkinChooserTexts.h"

namespace qv {
namespace {

using test::U;

// An in-memory registry and file system with the built-in strings form a core from which
// LoadSkinChooserTexts can read. The tests compare its texts without a language file, with one in
// use, and with one loaded but not in use. UseLanguage has to come before the texts are loaded, as
// they are returned by value. The last two tests call the helpers for the dialog's filter and
// starting name directly and need no core.
struct CoreFixture {
  test::MemoryRegistry registry;
  test::MemoryFileSystem files;
  BuiltinStringSource strings;
  // Stands last because it is built from the addresses of the members above.
  ReminderCore core{CorePorts{&registry, &files, &strings, nullptr, "C:\\QV\\quilvesp.exe"}};

  void UseLanguage(const std::string& text, bool inUse) {
    files.files["C:\\QV\\en.lng"] = text;
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(core.Language.Text.LoadLanguageFile(files, "C:\\QV\\en.lng"));
    core.Language.Text.LanguageInUse = inUse;
  }
};

TEST(SkinChooserTexts, BuiltInStringsWithoutALanguageFile) {
  CoreFixture f;
  const SkinChooserTexts t = LoadSkinChooserTexts(f.core.Language, f.strings);
  EXPECT_EQ(t.title, U("Выберите шкуру..."));
  EXPECT_EQ(t.authorLabel, U("Автор шкуры:"));
  EXPECT_EQ(t.sizeLabel, U("Размер:"));
  EXPECT_EQ(t.filter, U("Файлы шкур (*.qvs)|*.qvs||"));
}

TEST(SkinChooserTexts, LanguageKeysReplaceOnlyThePresentTextsAndOnlyWhileInUse) {
  const std::string language = "4004=Skin files (*.qvs)\r\n4005=Skin author:\r\n4007=Choose a skin...\r\n";
  CoreFixture used;
  used.UseLanguage(language, true);
  const SkinChooserTexts t = LoadSkinChooserTexts(used.core.Language, used.strings);
  EXPECT_EQ(t.title, "Choose a skin...");
  EXPECT_EQ(t.authorLabel, "Skin author:");
  EXPECT_EQ(t.sizeLabel, U("Размер:")) << "key 4006 is missing: the built-in text stays";
  // The language file gives only the description; the pattern and the closing bars come from the
  // loader.
  EXPECT_EQ(t.filter, "Skin files (*.qvs)|*.qvs||");

  CoreFixture loadedNotInUse;
  loadedNotInUse.UseLanguage(language, false);
  EXPECT_EQ(LoadSkinChooserTexts(loadedNotInUse.core.Language, loadedNotInUse.strings).title, U("Выберите шкуру..."));
}

TEST(SkinChooserTexts, FilterEndsWithTheTwoZerosThatCloseTheList) {
  const std::string filter = DialogFilter("Skins (*.qvs)|*.qvs||");
  // 13 + 1 + 5 + 2 = 21 characters. The length must be given, or the string would end at the first
  // zero.
  EXPECT_EQ(filter, std::string("Skins (*.qvs)\0*.qvs\0\0", 21));
}

TEST(SkinChooserTexts, InitialFileNameIsTheCurrentSkinWhenItFits) {
  EXPECT_EQ(InitialFileName("C:\\Skins\\Daylight.qvs", 260), "C:\\Skins\\Daylight.qvs");
  EXPECT_EQ(InitialFileName("", 260), "");
  // 259 characters and the closing zero just fill a buffer of 260.
  EXPECT_EQ(InitialFileName(std::string(259, 'a'), 260), std::string(259, 'a'));
  EXPECT_EQ(InitialFileName(std::string(260, 'a'), 260), "") << "a cut path would name another file";
}

}  // namespace
}  // namespace qv
