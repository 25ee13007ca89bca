// The about window's texts, place and layout, on the built-in skin where it matters.
#include <gtest/gtest.h>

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
  // The argument order of the expected rows below depends on this form: "#13" can only come from a
  // Load of id 13.
  std::string Load(int id) const override { return "#" + std::to_string(id); }
};

// A font of fixed-width characters: 6 pixels each.
int SixEach(std::string_view text) { return static_cast<int>(text.size()) * 6; }

// The two rows share no id, so a text taken from the wrong set shows up in whichever field it
// lands.
TEST(AboutTexts, ChosenByWhetherALanguageFileIsInUse) {
  struct Row {
    bool languageInUse;
    AboutTexts expected;
  } rows[] = {
      {false, {"#13", "#11", "#15", "#70", "#71"}},
      {true, {"#24", "#16", "#17", "#72", "#73"}},
  };
  for (const Row& row : rows) {
    AboutTexts t = LoadAboutTexts(NumberedStrings(), row.languageInUse);
    SCOPED_TRACE(row.languageInUse ? "language file" : "built-in");
    EXPECT_EQ(t.credits, row.expected.credits);
    EXPECT_EQ(t.webLabel, row.expected.webLabel);
    EXPECT_EQ(t.mailLabel, row.expected.mailLabel);
    EXPECT_EQ(t.webTarget, row.expected.webTarget);
    EXPECT_EQ(t.mailTarget, row.expected.mailTarget);
  }
}

TEST(AboutTexts, BuiltInTablesHoldTheLabelsAndTargets) {
  BuiltinStringSource strings;
  AboutTexts ru = LoadAboutTexts(strings, false);
  EXPECT_EQ(ru.webLabel, U("WWW - страница"));
  // A result of 0 from rfind with position 0 means the text starts with the prefix; the search
  // cannot match further in.
  EXPECT_EQ(ru.webTarget.rfind("http", 0), 0u) << ru.webTarget;
  EXPECT_EQ(ru.mailTarget.rfind("mailto:", 0), 0u) << ru.mailTarget;
  EXPECT_NE(ru.mailTarget.find("subject="), std::string::npos) << ru.mailTarget;
  // The credits are checked only for breaking into several lines, so their wording can change
  // without touching this test.
  EXPECT_GE(CreditLines(ru.credits).size(), 2u);
  AboutTexts en = LoadAboutTexts(strings, true);
  EXPECT_EQ(en.webLabel, "WWW - page");
  EXPECT_EQ(en.mailLabel, "E - mail");
  EXPECT_EQ(en.mailTarget.rfind("mailto:", 0), 0u) << en.mailTarget;
}

TEST(AboutLayout, BuiltInSkinPlacesTheWindowAndTheTextArea) {
  SkinDescription skin;
  LoadBuiltInSkin(skin);
  // The four numbers are left, top, right and bottom edges, not sizes: the text area below is 133
  // pixels wide and 90 high.
  EXPECT_EQ(AboutWindowRect(skin), (Rect{100, 50, 300, 250}));
  EXPECT_EQ(skin.AboutTextRectangle, (Rect{28, 70, 161, 160}));

  AboutTexts texts{"QUILLET!\nv3", "web", "mail", "", ""};
  // Credits advance by 13 pixels a line, while each link line takes 15. Two credit lines therefore
  // end at 70 + 26 = 96, and the links fill 96 to 111 and 111 to 126.
  AboutLayout layout = LayOutAbout(texts, skin.AboutTextRectangle, SixEach, 13, 15);
  ASSERT_EQ(layout.credits.size(), 2u);
  // Centred: (28 + 161 - 48) / 2 = 70 for "QUILLET!", (28 + 161 - 12) / 2 = 88 for "v3".
  EXPECT_EQ(layout.credits[0].at, (Point{70, 70}));
  EXPECT_EQ(layout.credits[1].at, (Point{88, 83}));
  EXPECT_EQ(layout.credits[0].clip, skin.AboutTextRectangle);
  EXPECT_EQ(layout.creditsHeight, 26);
  // The link lines directly below the credits, each one line (with external leading) high.
  EXPECT_EQ(layout.web, (Rect{28, 96, 161, 111}));
  EXPECT_EQ(layout.mail, (Rect{28, 111, 161, 126}));
  EXPECT_EQ(layout.webLabel.at, (Point{(28 + 161 - 18) / 2, 96}));
  // The division drops the half pixel: (189 - 24) / 2 gives 82.
  EXPECT_EQ(layout.mailLabel.at, (Point{(28 + 161 - 24) / 2, 111}));
  EXPECT_EQ(layout.mailLabel.clip, layout.mail);
}

// Guards against shortening the credits to what fits: all ten lines are placed, and only the clip
// rectangle hides the surplus.
TEST(AboutLayout, TallCreditsAreClippedButTheLinksFollowTheFullText) {
  const Rect area{28, 70, 161, 160};  // 90 pixels high
  AboutTexts texts{"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", "w", "m", "", ""};
  AboutLayout layout = LayOutAbout(texts, area, SixEach, 13, 15);
  ASSERT_EQ(layout.credits.size(), 10u);
  EXPECT_EQ(layout.creditsHeight, 130);
  // The tenth line starts at 187, already below the area, yet it still gets its place.
  EXPECT_EQ(layout.credits[9].at.y, 70 + 9 * 13);
  for (const PlacedText& line : layout.credits) EXPECT_EQ(line.clip, area);
  // The top is 70 + 130 = 200, taken from the full height of the credits and not from the visible
  // part.
  EXPECT_EQ(layout.web.top, 200);  // below the area's bottom of 160
  EXPECT_EQ(layout.mail.top, 215);
}

TEST(AboutLayout, WideLineIsCentredPastBothEdges) {
  const Rect area{28, 70, 161, 160};
  AboutTexts texts{std::string(30, 'x'), "", "", "", ""};  // 180 pixels in 133
  AboutLayout layout = LayOutAbout(texts, area, SixEach, 13, 15);
  ASSERT_EQ(layout.credits.size(), 1u);
  // The line starts at x = 4, left of the area's edge at 28, and ends at 184, right of 161. The
  // start is not held back to the edge, so both ends are cut alike by the clip.
  EXPECT_EQ(layout.credits[0].at.x, (28 + 161 - 180) / 2);
  EXPECT_LT(layout.credits[0].at.x, area.left);
}

TEST(AboutLayout, EmptyCreditsPutTheLinksAtTheAreaTop) {
  AboutLayout layout = LayOutAbout(AboutTexts{}, Rect{10, 20, 110, 60}, SixEach, 13, 15);
  EXPECT_TRUE(layout.credits.empty());
  // With no credits the height above the links is zero, so the web line runs from 20 to 35 over
  // the full width.
  EXPECT_EQ(layout.web, (Rect{10, 20, 110, 35}));
}

// CR LF counts as one break but LF CR as two, with an empty line between. A break at the very end
// opens no further line, so "\n" gives one empty line while an empty text gives none.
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

// Each failing row changes one thing from the passing one: the skin, the case, a letter after, a
// letter before, or no word at all.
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

TEST(HiddenPicture, BlockAtFortyFiftyWithThePictureInItsCorner) {
  HiddenPicturePlacement small = PlaceHiddenPicture(120, 120);
  // The block is 160 by 170 pixels whatever the picture's size; a picture of 120 by 120 keeps its
  // own size at the top left corner.
  EXPECT_EQ(small.block, (Rect{40, 50, 200, 220}));
  EXPECT_EQ(small.picture, (Rect{40, 50, 160, 170}));
  HiddenPicturePlacement large = PlaceHiddenPicture(400, 400);
  // A picture larger than the block is limited to it, here from 400 by 400 to 160 by 170.
  EXPECT_EQ(large.picture, large.block);
  // A picture without size gives an empty rectangle at the corner rather than one with crossed
  // edges.
  EXPECT_EQ(PlaceHiddenPicture(0, 0).picture, (Rect{40, 50, 40, 50}));
}

}  // namespace
}  // namespace qv
