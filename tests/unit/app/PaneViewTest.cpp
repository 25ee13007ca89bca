// The panes' layout, drawing and scrolling, measured in pixels with known glyph widths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/logic/PaneView.h"
#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "skin/TextHalo.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace qv {
namespace {

using test::TestSurface;
using Op = TestSurface::Op;

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct PaneFixture : ::testing::Test, test::CoreDoubles {
  TestSurface surface;
  test::FakeWindowHost host;
  FrameLock lock;
  PaneView view{core, surface, lock, host};
  MessagePane pane;

  PaneFixture() {
    core.Skin.Model = test::FakeSkinSource::BuiltIn();
    view.SetLineHeight(12);
    pane.rect = {0, 0, 60, 36};  // three lines of 12 pixels, 60 wide
    pane.arrowUp = {100, 0};
    pane.arrowDown = {100, 30};
  }
  int ArrowDraws(const std::vector<TestSurface::Record>& ops, const Rect& area) {
    return TestSurface::Count(ops, Op::And, area);
  }
  // The texts as drawn; the eight draws of a light text's halo before it are left out.
  std::vector<std::string> TextsAt(const std::vector<TestSurface::Record>& ops, std::vector<Point>* where = nullptr) {
    std::vector<const TestSurface::Record*> drawn;
    for (const auto& r : ops) {
      if (r.op != Op::Text) continue;
      if (NeedsHalo(r.colour) && drawn.size() >= 8) drawn.resize(drawn.size() - 8);
      drawn.push_back(&r);
    }
    std::vector<std::string> texts;
    for (const TestSurface::Record* r : drawn) {
      texts.push_back(r->text);
      if (where) where->push_back(r->point);
    }
    return texts;
  }
};

TEST_F(PaneFixture, TextThatFitsShowsNoArrows) {
  pane.text = Lines({"ab", "cd"});
  EXPECT_EQ(view.RenderPane(pane), 24);
  EXPECT_FALSE(pane.moreAbove);
  EXPECT_FALSE(pane.moreBelow);
  auto ops = surface.Take();
  EXPECT_EQ(ArrowDraws(ops, view.UpArrowArea(pane)), 0);
  EXPECT_EQ(ArrowDraws(ops, view.DownArrowArea(pane)), 0);
  // The pane and both arrow areas are restored first.
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops[0].op, Op::Restore);
  EXPECT_EQ(ops[0].rect, pane.rect);
  EXPECT_EQ(ops[1].rect, view.UpArrowArea(pane));
  EXPECT_EQ(ops[2].rect, view.DownArrowArea(pane));
}

TEST_F(PaneFixture, TextEndingExactlyOnTheBottomEdgeShowsNoDownArrow) {
  // Four lines of 12 pixels: in a 36-pixel pane the end is line-aligned, in a 30-pixel pane
  // the limit view has its top line cut by 6 pixels.
  struct Row {
    int height;
    int limitOffset;
  } rows[] = {{36, 0}, {30, -6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.height);
    pane.rect.bottom = row.height;
    pane.topIndex = pane.topOffset = 0;
    pane.text = Lines({"ab", "cd", "ef", "gh"});
    view.RenderPane(pane);
    EXPECT_TRUE(pane.moreBelow);
    EXPECT_FALSE(pane.moreAbove);
    EXPECT_EQ(ArrowDraws(surface.Take(), view.DownArrowArea(pane)), 1);

    view.ComputeScrollLimit(pane);
    EXPECT_EQ(pane.limitIndex, 4);
    EXPECT_EQ(pane.limitOffset, row.limitOffset);

    view.ScrollPane(pane, 1000);  // far past the end: stops at the limit
    EXPECT_EQ(pane.topIndex, 4);
    EXPECT_EQ(pane.topOffset, row.limitOffset);
    EXPECT_FALSE(pane.moreBelow);
    EXPECT_TRUE(pane.moreAbove);
    auto ops = surface.Take();
    EXPECT_EQ(ArrowDraws(ops, view.DownArrowArea(pane)), 0);
    EXPECT_EQ(ArrowDraws(ops, view.UpArrowArea(pane)), 1);
    // ScrollPane presents the pane and both arrow areas.
    EXPECT_EQ(TestSurface::Count(ops, Op::Present, pane.rect), 1);
    EXPECT_EQ(TestSurface::Count(ops, Op::Present, view.DownArrowArea(pane)), 1);

    view.ScrollPane(pane, -1000);  // back past the start: stops at offset 0
    EXPECT_EQ(pane.topIndex, 0);
    EXPECT_EQ(pane.topOffset, 0);
    surface.Take();
  }
}

TEST_F(PaneFixture, ScrollingByPixelsMovesTheTopLine) {
  pane.text = Lines({"ab", "cd", "ef", "gh", "ij"});
  view.ComputeScrollLimit(pane);
  view.ScrollPane(pane, 5);
  EXPECT_EQ(pane.topIndex, 0);
  EXPECT_EQ(pane.topOffset, -5);
  view.ScrollPane(pane, 10);  // 15 pixels down: line 2, 3 pixels of it above the edge
  EXPECT_EQ(pane.topIndex, 4);
  EXPECT_EQ(pane.topOffset, -3);
  view.ScrollPane(pane, -4);
  EXPECT_EQ(pane.topIndex, 0);
  EXPECT_EQ(pane.topOffset, -11);
}

TEST_F(PaneFixture, EmptyPaneOrZeroDistanceDoesNothing) {
  view.ScrollPane(pane, 12);
  EXPECT_TRUE(surface.Take().empty());
  pane.text = Lines({"ab"});
  view.ScrollPane(pane, 0);
  EXPECT_TRUE(surface.Take().empty());
}

TEST_F(PaneFixture, LineWiderThanThePaneWithoutSpacesBreaksAtTheCrossingCharacter) {
  pane.text = Lines({"aaaaaaaaaaaaaaa"});  // 15 x 6 = 90 pixels in a 60-pixel pane
  view.RenderPane(pane);
  std::vector<Point> where;
  auto texts = TextsAt(surface.Take(), &where);
  // The eleventh character crosses the edge at 66 and stays on the line, clipped.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "aaaaaaaaaaa");
  EXPECT_EQ(texts[1], "aaaa");
  EXPECT_EQ(where[1], (Point{0, 12}));
  EXPECT_EQ(view.MeasureLine(pane, 0), 24);
}

TEST_F(PaneFixture, WrappedLineContinuesWithTheSpaceItWasBrokenAt) {
  pane.text = Lines({"aaaa bbbb cccc"});
  view.RenderPane(pane);
  std::vector<Point> where;
  auto texts = TextsAt(surface.Take(), &where);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "aaaa bbbb");
  EXPECT_EQ(texts[1], " cccc");
  EXPECT_EQ(where[1], (Point{0, 12}));
}

TEST_F(PaneFixture, LightTextIsDrawnOnAHaloAndDarkTextAsItIs) {
  // The built-in record's colours: black lines, today's pure green.
  pane.text = Lines({"+ab", "cd"});
  view.RenderPane(pane);
  std::vector<TestSurface::Record> texts;
  for (const auto& r : surface.Take())
    if (r.op == Op::Text) texts.push_back(r);
  ASSERT_EQ(texts.size(), 10u);  // eight halo draws and the green "ab", then "cd" once
  std::set<std::pair<int, int>> around;
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(texts[k].text, "ab");
    EXPECT_EQ(texts[k].colour, kHaloColour);
    around.emplace(texts[k].point.x - texts[8].point.x, texts[k].point.y - texts[8].point.y);
  }
  EXPECT_EQ(around.size(), 8u);  // every place one pixel around
  for (const auto& [dx, dy] : around) EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1);
  EXPECT_EQ(texts[8].colour, 0x00FF00u);
  EXPECT_EQ(texts[9].text, "cd");
  EXPECT_EQ(texts[9].colour, 0x000000u);
}

TEST_F(PaneFixture, TodayMarkerDrawsItsCheckImageAndHotSpot) {
  pane.text = Lines({"+ab", "-cd"});
  view.RenderPane(pane);
  auto ops = surface.Take();
  const Rect ticked{0, 1, 10, 11};  // (12 - 10) / 2 below the line top
  const Rect unticked{0, 13, 10, 23};
  EXPECT_EQ(TestSurface::Count(ops, Op::And, ticked), 1);
  EXPECT_EQ(TestSurface::Count(ops, Op::Or, ticked), 1);
  EXPECT_EQ(TestSurface::Count(ops, Op::And, unticked), 1);
  ASSERT_EQ(pane.hotSpots.size(), 2u);
  EXPECT_EQ(pane.hotSpots[0].markerPosition, 0);
  EXPECT_EQ(pane.hotSpots[0].rect, ticked);
  EXPECT_EQ(pane.hotSpots[1].markerPosition, 5);
  std::vector<Point> where;
  auto texts = TextsAt(ops, &where);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "ab");
  EXPECT_EQ(where[0], (Point{10, 0}));  // the text follows the image
  // A marker whose image would stick out of the pane is not drawn and gives no hot spot.
  pane.topOffset = -6;
  view.RenderPane(pane);
  EXPECT_EQ(pane.hotSpots.size(), 1u);
}

TEST_F(PaneFixture, LinkAcrossAVisualLineBreakHasTwoPiecesThatHoverTogether) {
  // "xx aaaa" fits the first visual line; the link "aaaa bbbb" goes on with " bbbb".
  pane.text = Lines({"xx aaaa bbbb cc"});
  pane.links.push_back(PaneLink{3, 12, "http://example.org/", {}});
  const std::uint32_t linkColour = core.Skin.Model.LinkColor, overColour = core.Skin.Model.OverColor;
  view.RenderPane(pane);
  const auto& pieces = pane.links[0].pieces;
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text, "aaaa");
  EXPECT_EQ(pieces[0].rect, (Rect{16, 0, 40, 12}));
  EXPECT_EQ(pieces[1].text, " bbbb");
  EXPECT_EQ(pieces[1].rect, (Rect{0, 12, 28, 24}));
  auto ops = surface.Take();
  int linkDraws = 0;
  for (const auto& r : ops) linkDraws += r.op == Op::Text && r.colour == linkColour;
  EXPECT_EQ(linkDraws, 2);

  auto coloured = [&](std::uint32_t colour) {
    std::vector<std::string> out;
    for (const auto& r : surface.Take())
      if (r.op == Op::Text && r.colour == colour) out.push_back(r.text);
    return out;
  };
  view.UpdateLinkHover(pane, Point{5, 15});  // over the second piece
  EXPECT_EQ(pane.hoveredLink, 0);
  EXPECT_EQ(coloured(overColour), (std::vector<std::string>{"aaaa", " bbbb"}));
  view.UpdateLinkHover(pane, Point{20, 5});  // over the first: still the same link, nothing drawn
  EXPECT_TRUE(surface.Take().empty());
  view.UpdateLinkHover(pane, Point{50, 30});  // off the link
  EXPECT_EQ(pane.hoveredLink, -1);
  EXPECT_EQ(coloured(linkColour), (std::vector<std::string>{"aaaa", " bbbb"}));
}

TEST_F(PaneFixture, LineColourFollowsTheGradient) {
  // T = (200, 100, 0), S = (0, 200, 100): M = (100, 150, 50).
  auto rgb = [](int r, int g, int b) { return static_cast<std::uint32_t>(r | g << 8 | b << 16); };
  const std::uint32_t T = rgb(200, 100, 0), S = rgb(0, 200, 100);
  // The distance comes from the line's day offset beside the text; a mark gives the today colour.
  struct Row {
    const char* line;
    int dayOffset;
    int period;
    bool gradient;
    std::uint32_t expected;
  } rows[] = {
      {"Через 1 день: a", 1, 10, true, rgb(110, 145, 45)},  // M + (T - M) / 10
      {"Через 10 дней: a", 10, 10, true, T},
      {"Через 5 дней: a", 5, 10, true, rgb(150, 125, 25)},
      {"Завтра: a", 1, 10, true, rgb(110, 145, 45)},
      {"Вчера: a", -1, 10, true, rgb(110, 145, 45)},  // a day away too
      {"+Сегодня: a", 0, 10, true, S},
      {"-Сегодня: a", 0, 10, false, S},
      {"Через 5 дней: a", 5, 10, false, T},
      {" +5 a", 5, 10, true, rgb(150, 125, 25)},           // the short form alike
      {"(1000 дней) a", 0, 10, true, T},                   // no distance: the period itself
      {"Через 5 дней: a", 5, 0, true, T},                  // no period: no gradient, no division
      {"Через 30 дней: a", 30, 10, true, rgb(255, 0, 0)},  // beyond the period, clamped
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(test::Show(test::U(row.line)));
    pane.text = Lines({test::U(row.line)});
    pane.colourEntries = {LineColour{T, S, row.period}};
    pane.lines = {PaneLine{0, row.dayOffset}};
    core.Settings.Gradient = row.gradient;
    EXPECT_EQ(view.ComputeLineColour(pane, 0, 0), row.expected);
  }
  // Bit 24 takes the skin's colours; a line with nothing beside it too.
  pane.text = Lines({"ab"});
  pane.colourEntries = {LineColour{kSkinColour, kSkinColour, 10}};
  core.Settings.Gradient = false;
  EXPECT_EQ(view.ComputeLineColour(pane, 0, 0), core.Skin.Model.MainTextColor);
  pane.colourEntries = {LineColour{T, S, 10}};
  core.Settings.Gradient = true;
  pane.lines.clear();
  EXPECT_EQ(view.ComputeLineColour(pane, 0, 0), core.Skin.Model.MainTextColor);
}

}  // namespace
}  // namespace qv
