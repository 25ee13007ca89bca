// The skin at 100 to 300 %: the rounding rule and its way back, the geometry of the built-in and
// the sample skins, and the scaled pictures with their outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skin/BmpDecoder.h"
#include "skin/SkinGeometry.h"
#include "skin/SkinKeys.h"
#include "skin/SkinReader.h"
#include "skin/SkinScaling.h"
#include "skin/WindowOutline.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/unit/skin/SkinTestFiles.h"

namespace qv {
namespace {

constexpr int kDpis[] = {96, 120, 144, 168, 192, 288};  // 100, 125, 150, 175, 200, 300 %

SkinDescription SampleSkin(const std::string& name) {
  test::MemoryFileSystem files;
  const std::string folder = "C:\\skin\\";
  for (const char* file : {"about.bmp", "about@2x.bmp", "pointer.cur", "quill.cur"})
    files.files[folder + file] = test::ReadBytes(test::SampleSkinFile(name, file));
  for (const std::string& file : {name + ".bmp", name + "@2x.bmp", name + ".qvd"})
    files.files[folder + file] = test::ReadBytes(test::SampleSkinFile(name, file));
  SkinDescription model;
  EXPECT_TRUE(ReadSkinDescription(files, folder, folder + name + ".qvd", model)) << name;
  return model;
}

SkinDescription BuiltInSkin() {
  SkinDescription model;
  LoadBuiltInSkin(model);
  return model;
}

std::vector<std::pair<std::string, Rect>> Rectangles(const SkinDescription& skin) {
  std::vector<std::pair<std::string, Rect>> out;
  for (const SkinKey& key : SkinKeys())
    if (key.kind == SkinKeyKind::Rectangle && key.rectangle != &SkinDescription::AboutTextRectangle)
      out.emplace_back(key.name, skin.*key.rectangle);
  return out;
}

TEST(ScaleEdge, RoundsHalvesUpAndGoesBackExactly) {
  const struct {
    int v, dpi, scaled;
  } rows[] = {
      {0, 120, 0},     {1, 120, 1},   {2, 120, 3},  {400, 120, 500}, {1, 144, 2},  {3, 144, 5},
      {400, 144, 600}, {1, 168, 2},   {2, 168, 4},  {300, 168, 525}, {7, 192, 14}, {5, 288, 15},
      {-1, 144, -1},   {-3, 144, -4}, {11, 96, 11}, {11, 72, 11},  // below 96 DPI: drawn at 100 %
  };
  for (const auto& r : rows) EXPECT_EQ(ScaleEdge(r.v, Scale::ForDpi(r.dpi)), r.scaled) << r.v << " at " << r.dpi;
  for (int dpi : kDpis) {
    const Scale s = Scale::ForDpi(dpi);
    for (int x = -50; x < 1300; ++x) {
      const int i = SourcePixel(x, s);
      EXPECT_LE(ScaleEdge(i, s), x) << x << " at " << dpi;
      EXPECT_GT(ScaleEdge(i + 1, s), x) << x << " at " << dpi;
    }
  }
}

TEST(ScaleSkinGeometry, RectanglesStayInThePictureNeighboursStayNeighboursHitTestsMapBack) {
  const std::pair<const char*, SkinDescription> skins[] = {
      {"built-in", BuiltInSkin()}, {"daylight", SampleSkin("daylight")}, {"pebble", SampleSkin("pebble")}};
  for (const auto& [name, base] : skins) {
    const auto before = Rectangles(base);
    for (int dpi : kDpis) {
      const Scale s = Scale::ForDpi(dpi);
      SkinDescription scaled = base;
      ScaleSkinGeometry(scaled, s);
      const auto after = Rectangles(scaled);
      const std::string where = std::string(name) + " at " + std::to_string(dpi);
      EXPECT_EQ(scaled.MainWidth, ScaleEdge(base.MainWidth, s)) << where;
      EXPECT_EQ(scaled.MainHeight, ScaleEdge(base.MainHeight, s)) << where;
      EXPECT_EQ(scaled.FontSize, ScaleEdge(base.FontSize, s)) << where;
      const Rect picture{0, 0, scaled.MainWidth, scaled.MainHeight};
      for (size_t a = 0; a < before.size(); ++a) {
        const Rect &r = before[a].second, &q = after[a].second;
        const std::string what = where + ", " + before[a].first;
        const bool inside = r.left >= 0 && r.top >= 0 && r.right <= base.MainWidth && r.bottom <= base.MainHeight;
        if (inside) {
          EXPECT_TRUE(q.left >= picture.left && q.top >= picture.top && q.right <= picture.right &&
                      q.bottom <= picture.bottom)
              << what;
        }
        if (r.Width() > 0) {
          EXPECT_GE(q.Width(), r.Width()) << what;
        }
        // Every scaled pixel is in the scaled rectangle exactly when its skin pixel is in the
        // skin's: the axes are tested apart, as Contains is.
        for (int x = -2; x < scaled.MainWidth + 2; ++x)
          ASSERT_EQ(x >= q.left && x < q.right, SourcePixel(x, s) >= r.left && SourcePixel(x, s) < r.right)
              << what << " x " << x;
        for (int y = -2; y < scaled.MainHeight + 2; ++y)
          ASSERT_EQ(y >= q.top && y < q.bottom, SourcePixel(y, s) >= r.top && SourcePixel(y, s) < r.bottom)
              << what << " y " << y;
        for (size_t b = 0; b < before.size(); ++b) {
          const Rect &r2 = before[b].second, &q2 = after[b].second;
          const std::string pair = what + " / " + before[b].first;
          EXPECT_EQ(r.right == r2.left, q.right == q2.left) << pair;  // side by side stay touching
          EXPECT_EQ(r.bottom == r2.top, q.bottom == q2.top) << pair;
          const bool apart = r.right <= r2.left || r2.right <= r.left || r.bottom <= r2.top || r2.bottom <= r.top;
          const bool scaledApart = q.right <= q2.left || q2.right <= q.left || q.bottom <= q2.top || q2.bottom <= q.top;
          if (r.Width() > 0 && r.Height() > 0 && r2.Width() > 0 && r2.Height() > 0) {
            EXPECT_EQ(apart, scaledApart) << pair;
          }
        }
      }
      // The arrow images keep the arrows' sizes, the points land on their skin pixels.
      EXPECT_EQ(scaled.ArrowUpImage.Width(), scaled.DatesArrowUpRectangle.Width()) << where;
      EXPECT_EQ(scaled.ArrowDownImage.Height(), scaled.DatesArrowDownRectangle.Height()) << where;
      EXPECT_EQ(SourcePixel(scaled.RegionColor.x, s), base.RegionColor.x) << where;
      EXPECT_EQ(SourcePixel(scaled.ExitFocusPoint.y, s), base.ExitFocusPoint.y) << where;
    }
  }
}

// Pixels of the picture that the region must hold: all but those reached from the picture's
// border without crossing the outline colour.
std::vector<char> InsideOutline(const PixelBuffer& p, std::uint32_t key) {
  std::vector<char> outside(static_cast<size_t>(p.width) * p.height, 0);
  std::vector<Point> todo;
  auto visit = [&](int x, int y) {
    if (!p.Contains(x, y) || outside[y * p.width + x] || p.At(x, y) == key) return;
    outside[y * p.width + x] = 1;
    todo.push_back({x, y});
  };
  for (int x = 0; x < p.width; ++x) visit(x, 0), visit(x, p.height - 1);
  for (int y = 0; y < p.height; ++y) visit(0, y), visit(p.width - 1, y);
  while (!todo.empty()) {
    const Point q = todo.back();
    todo.pop_back();
    visit(q.x + 1, q.y), visit(q.x - 1, q.y), visit(q.x, q.y + 1), visit(q.x, q.y - 1);
  }
  for (char& c : outside) c = !c;
  return outside;
}

TEST(ScaleSkin, SampleOutlinesStayExactAtEveryScale) {
  for (const char* name : {"pebble"}) {  // the sample skin with an outline
    const SkinDescription base = SampleSkin(name);
    ASSERT_NE(base.RegionColor, Point{}) << name;
    const std::uint32_t key = base.MainBitmap.image.At(base.RegionColor.x, base.RegionColor.y);
    const auto outline96 = BuildWindowOutline(base, false);
    ASSERT_TRUE(outline96);
    const std::vector<char> at96 =
        PolygonRegionPixels(*outline96, base.MainBitmap.image.width, base.MainBitmap.image.height);
    for (int dpi : kDpis) {
      const Scale s = Scale::ForDpi(dpi);
      SkinDescription skin = base;
      ScaleSkin(skin, dpi);
      const std::string where = std::string(name) + " at " + std::to_string(dpi);
      const PixelBuffer& p = skin.MainBitmap.image;
      ASSERT_EQ(p.width, ScaleEdge(base.MainBitmap.image.width, s)) << where;
      ASSERT_EQ(p.height, ScaleEdge(base.MainBitmap.image.height, s)) << where;
      // The outline colour is exactly the nearest picture of the skin's, and no other pixel has it.
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
          ASSERT_EQ(p.At(x, y) == key, base.MainBitmap.image.At(SourcePixel(x, s), SourcePixel(y, s)) == key)
              << where << " at " << x << "," << y;
      // The window is cut along the outline: at 100 % no pixel inside the outline is left out
      // and none outside it is taken in (the trace's steps decide the pixels that touch the
      // outline, and leave out one a row on the bottom-right curve); scaled, the
      // region is exactly the scaled blocks of the skin pixels that the region holds at 100 %.
      const auto polygon = BuildWindowOutline(skin, false);
      ASSERT_TRUE(polygon) << where;
      const std::vector<char> got = PolygonRegionPixels(*polygon, p.width, p.height);
      size_t wrong = 0;
      if (dpi == 96) {
        const std::vector<char> want = InsideOutline(p, key);
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x) {
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) touches |= p.Contains(x + dx, y + dy) && p.At(x + dx, y + dy) == key;
            wrong += !touches && want[y * p.width + x] != got[y * p.width + x];
          }
      } else {
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x)
            wrong += got[y * p.width + x] != at96[SourcePixel(y, s) * base.MainBitmap.image.width + SourcePixel(x, s)];
      }
      EXPECT_EQ(wrong, 0u) << where;
      // The picture's bitmap data has the picture's size.
      EXPECT_EQ(test::Get32(skin.MainBitmap.bitmapInfo, 4), static_cast<std::uint32_t>(p.width)) << where;
      EXPECT_EQ(skin.AboutBitmap.image.width, ScaleEdge(base.AboutBitmap.image.width, s)) << where;
    }
  }
}

TEST(ScalePixels, WholeFactorsRepeatPixelsOthersBlendWithoutTheKey) {
  PixelBuffer p;
  p.width = p.stride = 3;
  p.height = 2;
  p.pixels = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x0000FF};
  const PixelBuffer twice = ScalePixels(p, Scale::ForDpi(192));
  ASSERT_EQ(twice.width, 6);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(twice.At(x, y), p.At(x / 2, y / 2)) << x << "," << y;
  // At 150 % a pixel between black and white is grey, unless white is the key: then the key
  // stays where the nearest pixel has it and lends its neighbours nothing.
  const PixelBuffer blended = ScalePixels(p, Scale::ForDpi(144));
  ASSERT_EQ(blended.width, 5);  // 4.5 rounds up
  EXPECT_NE(blended.At(1, 0), 0x000000u);
  EXPECT_NE(blended.At(1, 0), 0xFFFFFFu);
  const PixelBuffer keyed = ScalePixels(p, Scale::ForDpi(144), 0xFFFFFF);
  for (int y = 0; y < keyed.height; ++y)
    for (int x = 0; x < keyed.width; ++x) {
      const bool nearestIsKey =
          p.At(SourcePixel(x, Scale::ForDpi(144)), SourcePixel(y, Scale::ForDpi(144))) == 0xFFFFFF;
      EXPECT_EQ(keyed.At(x, y) == 0xFFFFFF, nearestIsKey) << x << "," << y;
    }
  EXPECT_EQ(keyed.At(0, 0), 0x000000u);  // black beside the key stays black
}

TEST(ScaleSkin, DoublePicturesAreUsedFrom175PercentWhenTheyFit) {
  SkinDescription skin = SampleSkin("daylight");
  PixelBuffer big = ScalePixels(skin.MainBitmap.image, Scale::ForDpi(192));
  for (std::uint32_t& c : big.pixels) c ^= 0x010101;  // told apart from a scaled copy
  const Picture doubled = PictureOfPixels(big, "daylight@2x.bmp");
  for (int dpi : {144, 168, 192}) {
    SkinDescription at = skin;
    at.MainBitmap2x = doubled;
    ScaleSkin(at, dpi);
    EXPECT_EQ(at.MainBitmap.source == "daylight@2x.bmp", dpi >= 168) << dpi;
    EXPECT_TRUE(at.MainBitmap2x.bits.empty());
  }
  SkinDescription at192 = skin;
  at192.MainBitmap2x = doubled;
  ScaleSkin(at192, 192);
  EXPECT_EQ(at192.MainBitmap.image.pixels, big.pixels);
  // One that is not twice the size is not used.
  SkinDescription wrong = skin;
  wrong.MainBitmap2x = skin.MainBitmap;
  ScaleSkin(wrong, 192);
  EXPECT_EQ(wrong.MainBitmap.image.pixels, ScalePixels(skin.MainBitmap.image, Scale::ForDpi(192)).pixels);
}

TEST(ScaleSkin, TheBuiltInSkinScalesFromItsBitmapData) {
  SkinDescription skin;
  LoadBuiltInSkin(skin, PictureParts::BitmapOnly);
  SkinDescription full = BuiltInSkin();
  ScaleSkin(skin, 144);
  ScaleSkin(full, 144);
  EXPECT_EQ(skin.MainWidth, 600);
  EXPECT_EQ(skin.MainBitmap.image.pixels, full.MainBitmap.image.pixels);
  SkinDescription at96 = BuiltInSkin();
  const std::string bits = at96.MainBitmap.bits;
  ScaleSkin(at96, 96);
  EXPECT_EQ(at96.MainBitmap.bits, bits);
  EXPECT_FALSE(at96.MainBitmap2x.Loaded());
  // From 175 % the built-in skin's own larger pictures, which fit its geometry.
  for (int dpi : {168, 192}) {
    SkinDescription big;
    LoadBuiltInSkin(big, PictureParts::BitmapOnly);
    ScaleSkin(big, dpi);
    EXPECT_EQ(big.MainBitmap.source, "built-in picture 161") << dpi;
    EXPECT_EQ(big.AboutBitmap.source, "built-in picture 162") << dpi;
    EXPECT_EQ(big.MainBitmap.image.width, ScaleEdge(434, Scale::ForDpi(dpi))) << dpi;
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(ScaleOutline, OnePieceExactlyOthersByTheirCorners) {
  const Scale s = Scale::ForDpi(144);
  // A notched shape with a diagonal step: the scaled region is the scaled blocks of its pixels.
  const std::vector<Point> notched = {{0, 0}, {3, 0}, {3, 2}, {5, 2}, {6, 3}, {6, 6}, {0, 6}};
  const std::vector<char> own = PolygonRegionPixels(notched, 8, 8);
  const std::vector<char> got = PolygonRegionPixels(ScaleOutline(notched, 8, 8, s), 12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(got[y * 12 + x], own[SourcePixel(y, s) * 8 + SourcePixel(x, s)]) << x << "," << y;
  // Two squares apart: the corners scaled.
  const std::vector<Point> apart = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}};
  std::vector<Point> corners;
  for (const Point& p : apart) corners.push_back(ScalePoint(p, s));
  EXPECT_EQ(ScaleOutline(apart, 8, 8, s), corners);
}

}  // namespace
}  // namespace qv
