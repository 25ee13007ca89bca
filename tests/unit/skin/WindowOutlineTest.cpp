// The outline trace and the region polygon on small hand-made pictures and on the sample skins.
#include <gtest/gtest.h>

#include "skin/BmpDecoder.h"
#include "skin/SkinReader.h"
#include "skin/WindowOutline.h"
#include "tests/unit/skin/SkinTestFiles.h"

namespace qv {
namespace {

// '#' pixels have the outline colour 1, others 0.
PixelBuffer Pixels(const std::vector<std::string>& rows) {
  PixelBuffer p;
  p.height = static_cast<int>(rows.size());
  p.width = p.stride = static_cast<int>(rows[0].size());
  for (const std::string& r : rows)
    for (char c : r) p.pixels.push_back(c == '#' ? 1u : 0u);
  return p;
}

TEST(TraceOutline, ClosedRingComesBackToItsStart) {
  const PixelBuffer p = Pixels({
      "........",
      ".#####..",
      ".#...#..",
      ".#....#.",
      ".#...#..",
      ".#####..",
      "........",
  });
  const OutlineTrace t = TraceOutline(p, Point{1, 1});
  EXPECT_TRUE(t.closed);
  EXPECT_FALSE(t.bounded);
  ASSERT_GE(t.points.size(), 2u);
  EXPECT_EQ(t.points.front(), (Point{1, 1}));
  EXPECT_EQ(t.points.back(), (Point{1, 1}));  // the start stands at both ends
  EXPECT_EQ(t.points[1], (Point{2, 1}));      // right is probed first
  EXPECT_EQ(t.points.size(), 16u + 1);        // every ring pixel once, the start twice
}

TEST(TraceOutline, SpurIntoALoopStopsAtTheBound) {
  // Started at the spur's end, the trace enters the loop and never meets its start again.
  const PixelBuffer p = Pixels({
      "#.......",
      ".#......",
      "..####..",
      "..#..#..",
      "..####..",
  });
  const OutlineTrace t = TraceOutline(p, Point{0, 0});
  EXPECT_FALSE(t.closed);
  EXPECT_TRUE(t.bounded);
  EXPECT_EQ(t.points.size(), 13u);  // the 12 pixels of that colour, plus one
  const OutlineTrace limited = TraceOutline(p, Point{0, 0}, 5);
  EXPECT_EQ(limited.points.size(), 5u);
}

TEST(TraceOutline, DeadEndAndSinglePixel) {
  const PixelBuffer line = Pixels({"####", "...."});
  const OutlineTrace t = TraceOutline(line, Point{0, 0});
  EXPECT_FALSE(t.closed);
  EXPECT_FALSE(t.bounded);
  EXPECT_EQ(t.points.size(), 4u);
  const PixelBuffer dot = Pixels({"...", ".#.", "..."});
  EXPECT_EQ(TraceOutline(dot, Point{1, 1}).points.size(), 1u);
  EXPECT_TRUE(TraceOutline(dot, Point{5, 5}).points.empty());
}

TEST(PolygonRegionContains, LeftAndTopEdgesBelong) {
  const std::vector<Point> square = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
  EXPECT_TRUE(PolygonRegionContains(square, {2, 2}));
  EXPECT_TRUE(PolygonRegionContains(square, {5, 5}));
  EXPECT_FALSE(PolygonRegionContains(square, {6, 3}));
  EXPECT_FALSE(PolygonRegionContains(square, {3, 6}));
  EXPECT_FALSE(PolygonRegionContains(square, {1, 3}));
  // Winding fill: a doubly wound square is still inside.
  std::vector<Point> twice = square;
  twice.insert(twice.end(), square.begin(), square.end());
  EXPECT_TRUE(PolygonRegionContains(twice, {3, 3}));
}

TEST(AdjustOutline, StepRightThatDoesNotClimbMovesDown) {
  std::vector<Point> pts = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  AdjustOutline(pts, [](Point p) { return p == Point{0, 0} || p == Point{1, 1}; });
  EXPECT_EQ(pts[0], (Point{0, 1}));  // successor is one to the right, not above: y grows
  EXPECT_EQ(pts[1], (Point{1, 0}));  // not inside: unchanged
  EXPECT_EQ(pts[2], (Point{2, 1}));  // successor to the left: x grows
}

SkinDescription WithPicture(const PixelBuffer& p, Point region) {
  SkinDescription m;
  m.MainBitmap.image = p;
  m.RegionColor = region;
  return m;
}

TEST(BuildWindowOutline, RectangularCases) {
  const PixelBuffer p = Pixels({"###", "#.#", "###"});
  EXPECT_FALSE(BuildWindowOutline(WithPicture(p, {0, 0}), false));
  EXPECT_FALSE(BuildWindowOutline(WithPicture(p, {1, 1}), true));    // built-in skin
  EXPECT_FALSE(BuildWindowOutline(WithPicture(p, {30, 1}), false));  // outside the picture
  EXPECT_FALSE(BuildWindowOutline(WithPicture(PixelBuffer{}, {1, 1}), false));
  SkinDescription builtIn;
  LoadBuiltInSkin(builtIn);
  builtIn.RegionColor = Point{200, 0};  // from an earlier skin
  EXPECT_FALSE(BuildWindowOutline(builtIn, true));
}

TEST(BuildWindowOutline, PebbleSampleSkinCloses) {
  Picture face;
  ASSERT_TRUE(DecodeBmpFile(test::ReadBytes(test::SampleSkinFile("pebble", "pebble.bmp")), face));
  SkinDescription m;
  m.MainBitmap = face;
  m.RegionColor = Point{200, 0};
  OutlineTrace trace;
  const auto polygon = BuildWindowOutline(m, false, &trace);
  ASSERT_TRUE(polygon);
  EXPECT_TRUE(trace.closed);
  EXPECT_GT(polygon->size(), 1000u);
  // The region spans the whole face: its extreme points reach the picture's edges.
  int maxX = 0, maxY = 0;
  for (const Point& q : *polygon) maxX = std::max(maxX, q.x), maxY = std::max(maxY, q.y);
  EXPECT_GE(maxX, 399);
  EXPECT_GE(maxY, 299);
  // A corner pixel outside the rounded outline is cut away, the middle stays.
  EXPECT_FALSE(PolygonRegionContains(*polygon, {1, 1}));
  EXPECT_TRUE(PolygonRegionContains(*polygon, {200, 150}));
}

}  // namespace
}  // namespace qv
