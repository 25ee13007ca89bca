// The about window's links under the pointer: redraws, colours, what a press does.
#include <gtest/gtest.h>

#include "skin/SkinDescription.h"
#include "windows/about/AboutLinks.h"

namespace qv {
namespace {

// The two lines share the edge y = 137, which the tests use to check which of them owns that row.
const Rect kWeb{28, 122, 161, 137};
const Rect kMail{28, 137, 161, 152};
const Point kOutside{5, 5};
const Point kOnWeb{90, 130};
const Point kOnMail{90, 140};

AboutLinks Laid() {
  AboutLinks links;
  links.SetLines(kWeb, kMail);
  return links;
}

// The returned rectangles are what has to be repainted. A move that changes no hover state returns
// none, so moving along a link does not cause flicker.
TEST(AboutLinks, EachChangeRedrawsItsLineOnce) {
  AboutLinks links = Laid();
  EXPECT_TRUE(links.PointerMoved(kOutside, false).empty());
  EXPECT_EQ(links.PointerMoved(kOnWeb, false), std::vector<Rect>{kWeb});
  EXPECT_TRUE(links.PointerMoved(Point{100, 131}, false).empty()) << "still on the web line";
  // Straight from the web line onto the mail line: both lines, once each.
  EXPECT_EQ(links.PointerMoved(kOnMail, false), (std::vector<Rect>{kWeb, kMail}));
  EXPECT_TRUE(links.PointerMoved(kOnMail, false).empty());
  EXPECT_EQ(links.PointerMoved(kOutside, false), std::vector<Rect>{kMail});
}

TEST(AboutLinks, LinesMeetWithoutOverlapping) {
  AboutLinks links = Laid();
  // Top and left edges belong to a line, bottom and right edges do not. Row 137 is thus mail only,
  // and x = 161 is outside.
  links.PointerMoved(Point{28, 137}, false);  // the first row of the mail line
  EXPECT_FALSE(links.OverWeb());
  EXPECT_TRUE(links.OverMail());
  links.PointerMoved(Point{161, 130}, false);  // right edge is outside
  EXPECT_FALSE(links.OverWeb());
}

TEST(AboutLinks, PressClosesOnlyOffTheLinks) {
  AboutLinks links = Laid();
  EXPECT_TRUE(links.PressCloses()) << "nothing hovered before any move";
  // The press is judged by the last move reported, so each case moves the pointer first.
  links.PointerMoved(kOnWeb, false);
  EXPECT_FALSE(links.PressCloses());
  links.PointerMoved(kOnMail, false);
  EXPECT_FALSE(links.PressCloses());
  links.PointerMoved(kOutside, false);
  EXPECT_TRUE(links.PressCloses());
}

// The true argument stands for the hidden variant. These points would hover a link with false, so
// the empty results come from the flag and not from the place.
TEST(AboutLinks, HiddenVariantTracksNothingSoEveryPressCloses) {
  AboutLinks links = Laid();
  EXPECT_TRUE(links.PointerMoved(kOnWeb, true).empty());
  EXPECT_FALSE(links.OverWeb());
  EXPECT_TRUE(links.PressCloses());
  EXPECT_TRUE(links.PointerMoved(kOnMail, true).empty());
  EXPECT_TRUE(links.PressCloses());
}

TEST(AboutLinks, HoveredLinkTakesTheOverColour) {
  SkinDescription skin;
  // The colours must differ, or a hovered link could not be told from a resting one.
  skin.LinkColor = 0x505050;
  skin.OverColor = 0xFFFFFF;
  AboutLinks links = Laid();
  EXPECT_EQ(links.WebColour(skin), 0x505050u);
  links.PointerMoved(kOnWeb, false);
  EXPECT_EQ(links.WebColour(skin), 0xFFFFFFu);
  EXPECT_EQ(links.MailColour(skin), 0x505050u);
  links.PointerMoved(kOnMail, false);
  EXPECT_EQ(links.WebColour(skin), 0x505050u);
  EXPECT_EQ(links.MailColour(skin), 0xFFFFFFu);
}

}  // namespace
}  // namespace qv
