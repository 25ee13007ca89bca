// One opening of the about window: the typed word it uses up, the link a release opens, the
// hidden picture that silences the links.
#include <gtest/gtest.h>

#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "resources/StringIds.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "windows/about/AboutSession.h"

namespace qv {
namespace {

const Rect kHelp{28, 122, 161, 137};

struct Fixture {
  test::MemoryRegistry registry;
  test::MemoryFileSystem files;
  BuiltinStringSource strings;
  ReminderCore core{CorePorts{&registry, &files, &strings, nullptr, "C:\\QV\\quilvesp.exe"}};
  std::string typedWord;  // the main window's
  AboutSession Open() {
    AboutSession session(strings, core.Language, core.Settings, typedWord, HelpPageFor(core));
    session.Links().SetLine(kHelp);
    return session;
  }
};

TEST(AboutSession, ClosingUsesUpWhateverWasTyped) {
  for (const char* typed : {"VORNELL", "VORN", "HELLO"}) {
    Fixture f;
    f.typedWord = typed;
    AboutSession session = f.Open();
    session.Closed();
    EXPECT_EQ(f.typedWord, "") << typed;
  }
}

TEST(AboutSession, AReleaseOnTheLinkOpensTheHelpPageBesideTheProgramInTheInterfacesLanguage) {
  Fixture f;
  AboutSession session = f.Open();
  EXPECT_FALSE(session.ReleaseTarget());
  session.PointerMoved(Point{90, 130});
  ASSERT_TRUE(session.ReleaseTarget());
  EXPECT_EQ(session.ReleaseTarget()->path, "C:\\QV\\quilvesp.html");
  EXPECT_EQ(session.ReleaseTarget()->section, "");
  EXPECT_FALSE(session.PressCloses());
  session.PointerMoved(Point{90, 140});  // below the link: nothing to open, a press closes
  EXPECT_FALSE(session.ReleaseTarget());
  EXPECT_TRUE(session.PressCloses());

  // A language file in use: the page's English half.
  f.core.Language.Text.LanguageInUse = true;
  AboutSession english = f.Open();
  english.PointerMoved(Point{90, 130});
  ASSERT_TRUE(english.ReleaseTarget());
  EXPECT_EQ(english.ReleaseTarget()->section, "en");
}

TEST(AboutSession, TheHiddenPictureTakesTheLinksAwayOnlyWithTheBuiltInSkin) {
  Fixture f;
  f.typedWord = "VORNELL";
  f.core.Settings.IsDefault = true;
  AboutSession hidden = f.Open();
  EXPECT_TRUE(hidden.ShowsHiddenPicture());
  EXPECT_TRUE(hidden.PointerMoved(Point{90, 130}).empty());
  EXPECT_FALSE(hidden.ReleaseTarget());
  EXPECT_TRUE(hidden.PressCloses());

  f.core.Settings.IsDefault = false;
  AboutSession skinned = f.Open();
  EXPECT_FALSE(skinned.ShowsHiddenPicture());
  EXPECT_EQ(skinned.PointerMoved(Point{90, 130}), std::vector<Rect>{kHelp});
}

}  // namespace
}  // namespace qv
