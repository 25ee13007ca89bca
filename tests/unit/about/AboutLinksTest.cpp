// The about window's link under the pointer: redraws, colours, what a press does.
#include <gtest/gtest.h>

#include "skin/SkinDescription.h"
#include "windows/about/AboutLinks.h"

namespace qv {
namespace {

const Rect kHelp{28, 122, 161, 137};
const Point kOutside{5, 5};
const Point kOnHelp{90, 130};

// The line has to be set before the pointer moves, since hovering is judged against it.
AboutLinks Laid() {
  AboutLinks links;
  links.SetLine(kHelp);
  return links;
}

// PointerMoved returns the rectangles to redraw. Entering and leaving the line each return it
// once; a move that stays on the same side returns nothing.
TEST(AboutLinks, EachChangeRedrawsTheLineOnce) {
  AboutLinks links = Laid();
  EXPECT_TRUE(links.PointerMoved(kOutside, false).empty());
  EXPECT_EQ(links.PointerMoved(kOnHelp, false), std::vector<Rect>{kHelp});
  EXPECT_TRUE(links.PointerMoved(Point{100, 131}, false).empty()) << "still on the line";
  EXPECT_EQ(links.PointerMoved(kOutside, false), std::vector<Rect>{kHelp});
  EXPECT_TRUE(links.PointerMoved(kOutside, false).empty());
}

// The left and top edges belong to the line, the right and bottom ones do not: (28, 122) is on it,
// while x = 161 or y = 137 is already off.
TEST(AboutLinks, TheLineEndsBeforeItsRightAndBottomEdges) {
  AboutLinks links = Laid();
  links.PointerMoved(Point{28, 122}, false);
  EXPECT_TRUE(links.OverHelp());
  links.PointerMoved(Point{161, 130}, false);
  EXPECT_FALSE(links.OverHelp());
  links.PointerMoved(Point{90, 137}, false);
  EXPECT_FALSE(links.OverHelp());
}

TEST(AboutLinks, PressClosesOnlyOffTheLink) {
  AboutLinks links = Laid();
  EXPECT_TRUE(links.PressCloses()) << "nothing hovered before any move";
  links.PointerMoved(kOnHelp, false);
  EXPECT_FALSE(links.PressCloses());
  links.PointerMoved(kOutside, false);
  EXPECT_TRUE(links.PressCloses());
}

// The second argument is the hidden variant. With it even a point on the line neither hovers nor
// asks for a redraw.
TEST(AboutLinks, HiddenVariantTracksNothingSoEveryPressCloses) {
  AboutLinks links = Laid();
  EXPECT_TRUE(links.PointerMoved(kOnHelp, true).empty());
  EXPECT_FALSE(links.OverHelp());
  EXPECT_TRUE(links.PressCloses());
}

TEST(AboutLinks, HoveredLinkTakesTheOverColour) {
  SkinDescription skin;
  skin.LinkColor = 0x505050;
  skin.OverColor = 0xFFFFFF;
  AboutLinks links = Laid();
  // Before any move the link has its plain colour.
  EXPECT_EQ(links.HelpColour(skin), 0x505050u);
  links.PointerMoved(kOnHelp, false);
  EXPECT_EQ(links.HelpColour(skin), 0xFFFFFFu);
}

}  // namespace
}  // namespace qv
