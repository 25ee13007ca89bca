// The about window's texts, place and layout, on the built-in skin where it matters.
#include <gtest/gtest.h>

#include "ProgramVersion.h"
#include "platform/StringSource.h"
#include "resources/BuiltinStrings.h"
#include "skin/SkinReader.h"
#include "tests/support/TestText.h"
#include "windows/about/AboutLayout.h"

namespace qv {
namespace {

using test::U;

// Answers "#<id>" for every id, so the test sees which resource each text came from.
class NumberedStrings final : public StringSource {
 public:
  // The id stays visible in the text: id 13 loads as "#13", so an expected row names the resource
  // outright.
  std::string Load(int id) const override { return "#" + std::to_string(id); }
};

// A font of fixed-width characters: 6 pixels each.
int SixEach(std::string_view text) { return static_cast<int>(text.size()) * 6; }

// A false row expects ids 13 and 11, a true row 24 and 16. The numbered strings have no place for
// a version, so the "9.9" passed in leaves no mark and only the choice of ids is compared.
TEST(AboutTexts, ChosenByWhetherALanguageFileIsInUse) {
  struct Row {
    bool languageInUse;
    AboutTexts expected;
  } rows[] = {
      {false, {"#13", "#11"}},
      {true, {"#24", "#16"}},
  };
  for (const Row& row : rows) {
    AboutTexts t = LoadAboutTexts(NumberedStrings(), row.languageInUse, "9.9");
    // Both rows fail on the same source lines, so the trace tells which of them it was.
    SCOPED_TRACE(row.languageInUse ? "language file" : "built-in");
    EXPECT_EQ(t.credits, row.expected.credits);
    EXPECT_EQ(t.helpLabel, row.expected.helpLabel);
  }
}

// This one runs on the real built-in strings: false must give the Russian credits and true the
// English ones, each with the version on the second line.
TEST(AboutTexts, TheCreditsNameTheProgramsVersionInBothLanguages) {
  BuiltinStringSource strings;
  AboutTexts ru = LoadAboutTexts(strings, false, QV_VERSION_TEXT);
  // at(1) throws when the credits have fewer than two lines, which fails the test instead of
  // reading outside the vector.
  EXPECT_EQ(CreditLines(ru.credits).at(1), U("Версия ") + QV_VERSION_TEXT);
  EXPECT_EQ(ru.helpLabel, U("Справка"));
  AboutTexts en = LoadAboutTexts(strings, true, QV_VERSION_TEXT);
  EXPECT_EQ(CreditLines(en.credits).at(1), std::string("Version ") + QV_VERSION_TEXT);
  EXPECT_EQ(en.helpLabel, "Help");
  for (const AboutTexts& texts : {ru, en}) {
    // A '%' still in the text would be a format mark that the version was not put into.
    EXPECT_EQ(texts.credits.find('%'), std::string::npos) << texts.credits;
    EXPECT_EQ(texts.credits.find("example"), std::string::npos) << texts.credits;
  }
}

TEST(AboutLayout, BuiltInSkinPlacesTheWindowAndTheTextArea) {
  SkinDescription skin;
  LoadBuiltInSkin(skin);
  EXPECT_EQ(AboutWindowRect(skin), (Rect{100, 50, 300, 250}));
  // The area is 161 - 28 = 133 pixels wide and 160 - 70 = 90 high. The tests with a Rect of the
  // same numbers rely on these values.
  EXPECT_EQ(skin.AboutTextRectangle, (Rect{28, 70, 161, 160}));

  AboutTexts texts{"QUILLET!\nv3", "web"};
  // 13 is the step from one credit line to the next, 15 the height of the link line.
  AboutLayout layout = LayOutAbout(texts, skin.AboutTextRectangle, SixEach, 13, 15);
  ASSERT_EQ(layout.credits.size(), 2u);
  // Centred: (28 + 161 - 48) / 2 = 70 for "QUILLET!", (28 + 161 - 12) / 2 = 88 for "v3".
  EXPECT_EQ(layout.credits[0].at, (Point{70, 70}));
  // The second line sits one step lower: 70 + 13 = 83.
  EXPECT_EQ(layout.credits[1].at, (Point{88, 83}));
  EXPECT_EQ(layout.credits[0].clip, skin.AboutTextRectangle);
  // Two lines of 13. The link's top follows from it, 70 + 26 = 96, and its bottom is 96 + 15 =
  // 111.
  EXPECT_EQ(layout.creditsHeight, 26);
  // The link line directly below the credits, one line (with external leading) high.
  EXPECT_EQ(layout.help, (Rect{28, 96, 161, 111}));
  // "web" is 18 pixels wide, so x is 171 / 2, cut to 85 by the integer division.
  EXPECT_EQ(layout.helpLabel.at, (Point{(28 + 161 - 18) / 2, 96}));
  EXPECT_EQ(layout.helpLabel.clip, layout.help);
}

// Ten lines of 13 need 130 pixels where the area has 90. No line is dropped and the height is not
// cut to the area.
TEST(AboutLayout, TallCreditsAreClippedButTheLinksFollowTheFullText) {
  const Rect area{28, 70, 161, 160};  // 90 pixels high
  AboutTexts texts{"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", "w"};
  AboutLayout layout = LayOutAbout(texts, area, SixEach, 13, 15);
  ASSERT_EQ(layout.credits.size(), 10u);
  EXPECT_EQ(layout.creditsHeight, 130);
  // The last line starts at 187, already below the area; only its clip keeps it from showing.
  EXPECT_EQ(layout.credits[9].at.y, 70 + 9 * 13);
  for (const PlacedText& line : layout.credits) EXPECT_EQ(line.clip, area);
  // 70 + 130 = 200, counted from the full text height.
  EXPECT_EQ(layout.help.top, 200);  // below the area's bottom of 160
}

TEST(AboutLayout, WideLineIsCentredPastBothEdges) {
  const Rect area{28, 70, 161, 160};
  AboutTexts texts{std::string(30, 'x'), ""};  // 180 pixels in 133
  AboutLayout layout = LayOutAbout(texts, area, SixEach, 13, 15);
  ASSERT_EQ(layout.credits.size(), 1u);
  // (189 - 180) / 2 = 4, which is left of the area's edge at 28. The line ends at 184, past the
  // right edge at 161, so both ends are cut alike.
  EXPECT_EQ(layout.credits[0].at.x, (28 + 161 - 180) / 2);
  EXPECT_LT(layout.credits[0].at.x, area.left);
}

// Without lines the credits take no height, so the link keeps the area's top of 20 and ends at 20
// + 15 = 35.
TEST(AboutLayout, EmptyCreditsPutTheLinkAtTheAreaTop) {
  AboutLayout layout = LayOutAbout(AboutTexts{}, Rect{10, 20, 110, 60}, SixEach, 13, 15);
  EXPECT_TRUE(layout.credits.empty());
  EXPECT_EQ(layout.help, (Rect{10, 20, 110, 35}));
}

// CR LF is one break, but LF CR is two with an empty line between them. A break at the very end
// opens no further line, so "\n" gives one empty line and an empty text gives none.
TEST(CreditLines, BreaksAsTheSystemTextOutputDoes) {
  struct Row {
    const char* text;
    std::vector<std::string> lines;
  } rows[] = {
      {"a\r\nb", {"a", "b"}},     {"a\nb", {"a", "b"}}, {"a\rb", {"a", "b"}}, {"a\n\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}}, {"a\r\n", {"a"}},     {"\n", {""}},         {"", {}},
      {"one line", {"one line"}},
  };
  for (const Row& row : rows) EXPECT_EQ(CreditLines(row.text), row.lines) << "text: " << row.text;
}

// The word must match in case and in full length: one letter more at either end is enough to
// refuse it.
TEST(HiddenPicture, OnlyTheExactWordWithTheBuiltInSkin) {
  struct Row {
    const char* word;
    bool builtIn;
    bool shows;
  } rows[] = {
      {"VORNELL", true, true},   {"VORNELL", false, false}, {"vornell", true, false},
      {"VORNELLX", true, false}, {"XVORNELL", true, false}, {"", true, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ShowsHiddenPicture(row.word, row.builtIn), row.shows) << row.word << " built-in " << row.builtIn;
}

// The block is fixed at 160 by 170 pixels, whatever the picture's size. A picture of 120 by 120
// ends at 40 + 120 and 50 + 120.
TEST(HiddenPicture, BlockAtFortyFiftyWithThePictureInItsCorner) {
  HiddenPicturePlacement small = PlaceHiddenPicture(120, 120);
  EXPECT_EQ(small.block, (Rect{40, 50, 200, 220}));
  EXPECT_EQ(small.picture, (Rect{40, 50, 160, 170}));
  HiddenPicturePlacement large = PlaceHiddenPicture(400, 400);
  // A picture of 400 by 400 is larger than the block both ways and is cut down to it.
  EXPECT_EQ(large.picture, large.block);
  EXPECT_EQ(PlaceHiddenPicture(0, 0).picture, (Rect{40, 50, 40, 50}));
}

}  // namespace
}  // namespace qv
