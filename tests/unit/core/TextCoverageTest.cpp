// Blending glyph coverage into a picture, and drawing a text the system rendered on black and
// on white: the ticker's and the panes' text as the system would draw it.
#include "platform/TextCoverage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qv {
namespace {

struct Pixels {
  Pixels(int width, int height, std::uint32_t fill) : bits(static_cast<size_t>(width * height), fill) {
    rows = PixelRows{bits.data(), width, height, width};
  }
  std::uint32_t At(int x, int y) const { return bits[static_cast<size_t>(y * rows.stride + x)]; }
  std::vector<std::uint32_t> bits;
  PixelRows rows;
};

TEST(TextCoverageTest, FullCoverageGivesTheColourAndNoneLeavesThePixel) {
  Pixels target(4, 1, 0x00102030);
  Pixels coverage(4, 1, 0);
  coverage.bits[1] = 0x00FFFFFF;
  coverage.bits[3] = 0xFF000000;  // the unused high byte is no coverage
  // The colour is 0x00BBGGRR: red 0x11, green 0x22, blue 0x33; the picture holds 0x00RRGGBB.
  BlendCoverage(target.rows, coverage.rows, Point{0, 0}, Rect{0, 0, 4, 1}, 0x00332211);
  EXPECT_EQ(target.At(0, 0), 0x00102030u);
  EXPECT_EQ(target.At(1, 0), 0x00112233u);
  EXPECT_EQ(target.At(3, 0), 0x00102030u);
}

TEST(TextCoverageTest, PartialCoverageMovesEachChannelByItsOwnShare) {
  Pixels target(1, 1, 0x00000000);
  Pixels coverage(1, 1, 0x00FF8000);  // red fully, green half, blue not at all
  BlendCoverage(target.rows, coverage.rows, Point{0, 0}, Rect{0, 0, 1, 1}, 0x00FFFFFF);
  EXPECT_EQ(target.At(0, 0), 0x00FF8000u);

  Pixels light(1, 1, 0x00FFFFFF);
  BlendCoverage(light.rows, coverage.rows, Point{0, 0}, Rect{0, 0, 1, 1}, 0x00000000);
  EXPECT_EQ(light.At(0, 0), 0x00007FFFu) << "towards black by the same shares, rounded to the nearest";
}

TEST(TextCoverageTest, OnlyTheClipAndThePictureAreTouched) {
  struct Case {
    Point at;
    Rect clip;
    std::vector<int> changed;  // indices of the 4 x 2 target that take the colour
  };
  const Case cases[] = {
      {{0, 0}, {0, 0, 4, 2}, {0, 1, 4, 5}},  // the whole 2 x 2 coverage
      {{1, 0}, {0, 0, 2, 2}, {1, 5}},        // cut by the clip's right edge
      {{-1, 1}, {0, 0, 4, 2}, {4}},          // hanging off the picture's left and bottom
      {{3, -1}, {0, 0, 9, 9}, {3}},          // off its right and top, the clip wider than it
      {{0, 0}, {2, 0, 4, 2}, {}},            // clip beside the coverage
  };
  for (const Case& c : cases) {
    Pixels target(4, 2, 0x00000000);
    Pixels coverage(2, 2, 0x00FFFFFF);
    BlendCoverage(target.rows, coverage.rows, c.at, c.clip, 0x00FFFFFF);
    std::vector<int> changed;
    for (int k = 0; k < 8; ++k)
      if (target.bits[static_cast<size_t>(k)] != 0) changed.push_back(k);
    EXPECT_EQ(changed, c.changed) << "at " << c.at.x << "," << c.at.y;
  }
}

// A text the system drew on black and on white, drawn again over other pixels: each row is one
// pixel {target, colour, on black, on white} and what the pixel becomes.
TEST(TextCoverageTest, RenderedTextMovesEachPixelAsTheSystemMovedBlackOrWhite) {
  struct Case {
    std::uint32_t target;   // 0x00RRGGBB, as the pictures hold it
    std::uint32_t colour;   // 0x00BBGGRR, as the program gives it
    std::uint32_t onBlack;  // 0x00RRGGBB
    std::uint32_t onWhite;
    std::uint32_t expected;
    const char* what;
  };
  const Case cases[] = {
      {0x00102030, 0x00000000, 0x00000000, 0x00FFFFFF, 0x00102030, "no glyph there: untouched"},
      {0x00102030, 0x00332211, 0x00112233, 0x00112233, 0x00112233, "a whole glyph: the colour, red to the third byte"},
      {0x00FFFFFF, 0x00000000, 0x00000000, 0x00808080, 0x00808080, "dark text on white: as drawn on white"},
      {0x00404040, 0x00000000, 0x00000000, 0x00808080, 0x00202020, "on a grey lighter than it: in proportion"},
      {0x00000000, 0x00FFFFFF, 0x00606060, 0x00FFFFFF, 0x00606060, "light text on black: as drawn on black"},
      {0x00808080, 0x00FFFFFF, 0x00606060, 0x00FFFFFF, 0x00B0B0B0, "on a grey darker than it: in proportion"},
      {0x00FF0000, 0x00808080, 0x00404040, 0x00C0C0C0, 0x00C04040, "red lighter than the text, the rest darker"},
  };
  for (const Case& c : cases) {
    Pixels target(1, 1, c.target);
    Pixels rendered(1, 2, c.onBlack);
    rendered.bits[1] = c.onWhite;
    BlendRendered(target.rows, rendered.rows, Point{0, 0}, Rect{0, 0, 1, 1}, c.colour);
    EXPECT_EQ(target.At(0, 0), c.expected) << c.what;
  }
}

TEST(TextCoverageTest, RenderedTextTakesItsRowsFromTheFirstHalf) {
  // Two rows of white text: a glyph in the first row, none in the second (black on black,
  // white on white).
  Pixels rendered(1, 4, 0x00000000);
  rendered.bits = {0x00FFFFFF, 0x00000000, 0x00FFFFFF, 0x00FFFFFF};
  rendered.rows.bits = rendered.bits.data();
  Pixels target(1, 3, 0x00808080);
  BlendRendered(target.rows, rendered.rows, Point{0, 0}, Rect{0, 0, 1, 3}, 0x00FFFFFF);
  EXPECT_EQ(target.At(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(target.At(0, 1), 0x00808080u) << "no glyph in the second row";
  EXPECT_EQ(target.At(0, 2), 0x00808080u) << "the white half is never drawn as a third row";
}

}  // namespace
}  // namespace qv
