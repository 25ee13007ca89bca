// A pane scrolled by moving the pixels already drawn must look exactly like the same pane drawn
// afresh at its new place. Compared pixel for pixel on a surface that draws into memory.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/logic/PaneView.h"
#include "engine/ReminderCore.h"
#include "platform/Surface.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace qv {
namespace {

// Keeps both surfaces as pixels. Glyphs are patterned cells a pixel taller than the line on
// each side and a pixel wider than the character; some of their pixels blend with what lies
// under them, so a glyph drawn twice differs from one drawn once.
class PixelSurface final : public Surface {
 public:
  static constexpr int kWidth = 512;
  static constexpr int kHeight = 320;

  // The clean picture is noise, except inside `plain` where every column has one colour.
  explicit PixelSurface(const std::vector<Rect>& plain) : clean_(kWidth * kHeight), composite_(kWidth * kHeight) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        std::uint32_t c = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u) & 0xFFFFFF;
        for (const Rect& r : plain)
          if (r.Contains(Point{x, y})) c = static_cast<std::uint32_t>(x * 97 + 0x204060) & 0xFFFFFF;
        clean_[y * kWidth + x] = c;
      }
    composite_ = clean_;
  }

  bool Create() override { return true; }
  void Release() override {}
  void SelectSkin(const Picture&, const FontRequest&) override {}
  void Restore(const Rect& r) override {
    Blit(r, Point{r.left, r.top}, [](auto, auto s) { return s; });
  }
  void CopyImage(const Rect& t, Point s) override {
    Blit(t, s, [](auto, auto c) { return c; });
  }
  void AndImage(const Rect& t, Point s) override {
    Blit(t, s, [](auto d, auto c) { return d & c; });
  }
  void OrImage(const Rect& t, Point s) override {
    Blit(t, s, [](auto d, auto c) { return d | c; });
  }
  void ShiftRows(const Rect& r, int dy) override {
    std::vector<std::uint32_t> before = composite_;
    for (int y = r.top; y < r.bottom; ++y) {
      const int from = y - dy;
      if (from < r.top || from >= r.bottom) continue;
      for (int x = r.left; x < r.right; ++x) At(composite_, x, y) = At(before, x, from);
    }
  }
  void Present(const Rect&) override {}
  void DrawString(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) override {
    ++textDraws;
    int pen = at.x;
    for (char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      const int w = CharWidth(c);
      for (int row = -1; row <= LineHeight(); ++row)
        for (int col = 0; col <= w; ++col) {
          const Point p{pen + col, at.y + row};
          if (!clip.Contains(p) || p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
          const int bit = (c * 7 + row * 3 + col * 5 + (c >> 3)) % 5;
          std::uint32_t& pixel = At(composite_, p.x, p.y);
          if (bit == 2 || bit == 3) pixel = colour & 0xFFFFFF;
          if (bit == 4) pixel = ((pixel >> 1) & 0x7F7F7F) + ((colour >> 1) & 0x7F7F7F);
        }
      pen += w;
    }
  }
  int CharWidth(unsigned char c) override { return test::KnownGlyphWidth(c); }
  int TextWidth(std::string_view text) override { return test::KnownTextWidth(text); }
  int LineHeight() override { return 12; }
  std::uint32_t CleanPixel(Point p) override { return At(clean_, p.x, p.y); }
  void Flush() override {}

  const std::vector<std::uint32_t>& Composite() const { return composite_; }
  int textDraws = 0;

 private:
  static std::uint32_t& At(std::vector<std::uint32_t>& v, int x, int y) { return v[y * kWidth + x]; }
  template <typename Combine>
  void Blit(const Rect& t, Point s, Combine combine) {
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x)
        At(composite_, t.left + x, t.top + y) =
            combine(At(composite_, t.left + x, t.top + y), At(clean_, s.x + x, s.y + y));
  }
  std::vector<std::uint32_t> clean_;
  std::vector<std::uint32_t> composite_;
};

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The first pixel where the two surfaces differ, or nothing.
std::string FirstDifference(const PixelSurface& a, const PixelSurface& b) {
  for (size_t k = 0; k < a.Composite().size(); ++k)
    if (a.Composite()[k] != b.Composite()[k])
      return "x " + std::to_string(k % PixelSurface::kWidth) + " y " + std::to_string(k / PixelSurface::kWidth);
  return "";
}

struct ScrollCase {
  const char* name;
  int start;               // pixels scrolled down (in one full draw) before the steps
  std::vector<int> steps;  // each a ScrollPane distance
  bool plainBackground;    // the pane's clean picture repeats from row to row
  Point cursor;            // where the mouse rests: over a link in some cases
};

// Two panes of eight lines each; the dates pane has today markers and two links, one of them
// broken across a visual line; the events pane has its arrows inside it.
struct Scene : test::CoreDoubles {
  MessagePane dates;
  MessagePane events;
  test::FakeWindowHost host;
  FrameLock lock;

  Scene() {
    core.Skin.Model = test::FakeSkinSource::BuiltIn();
    dates.rect = {10, 20, 90, 116};
    dates.arrowUp = {200, 20};
    dates.arrowDown = {200, 108};
    dates.text = Lines({"+today one", "second line here", "-not done yet", "Wide WW words wrap around",
                        "link http://a.example/x", "+marked", "seven", "eight eight", "-nine", "ten tenth", "eleven",
                        "+twelve", "thirteen", "fourteen is long", "fifteen", "sixteen", "+last"});
    const int link = static_cast<int>(dates.text.find("http"));
    dates.links.push_back(PaneLink{link, link + 18, "http://a.example/x", {}});
    const int second = static_cast<int>(dates.text.find("eight"));
    dates.links.push_back(PaneLink{second, second + 11, "x", {}});
    events.rect = {10, 130, 130, 226};
    // The events pane's arrows lie over its text, at its right edge.
    events.arrowUp = {112, 132};
    events.arrowDown = {112, 216};
    events.text = Lines({"Birthday", "Meeting at noon with W", "Call", "Write the report", "Rest", "More", "Lunch",
                         "Walk the dog", "Read", "Sleep early", "Last event"});
  }
};

class PaneScrollPixels : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(PaneScrollPixels, MovedPixelsMatchAFreshDraw) {
  const ScrollCase& c = GetParam();
  Scene moved;
  moved.host.cursor = c.cursor;
  std::vector<Rect> plain;
  if (c.plainBackground) plain = {moved.dates.rect, moved.events.rect};
  PixelSurface surface(plain);
  PaneView view(moved.core, surface, moved.lock, moved.host);
  view.SetLineHeight(12);
  for (MessagePane* pane : {&moved.dates, &moved.events}) {
    view.ComputeScrollLimit(*pane);
    view.ScrollPane(*pane, c.start);
  }
  int movedDraws = 0;
  int freshDraws = 0;
  int hoveredSteps = 0;
  for (size_t k = 0; k < c.steps.size(); ++k) {
    surface.textDraws = 0;
    for (MessagePane* pane : {&moved.dates, &moved.events}) view.ScrollPane(*pane, c.steps[k]);
    movedDraws += surface.textDraws;
    hoveredSteps += moved.dates.hoveredLink >= 0;

    // The same place, drawn afresh on a new surface.
    Scene fresh;
    fresh.host.cursor = c.cursor;
    PixelSurface freshSurface(plain);
    PaneView freshView(fresh.core, freshSurface, fresh.lock, fresh.host);
    freshView.SetLineHeight(12);
    for (auto [from, to] : {std::pair{&moved.dates, &fresh.dates}, std::pair{&moved.events, &fresh.events}}) {
      freshView.ComputeScrollLimit(*to);
      to->topIndex = from->topIndex;
      to->topOffset = from->topOffset;
      freshView.RenderPane(*to);
      freshView.UpdateLinkHover(*to, c.cursor);
    }
    freshDraws += freshSurface.textDraws;
    ASSERT_EQ(FirstDifference(surface, freshSurface), "") << c.name << ", step " << k;
    ASSERT_EQ(moved.dates.moreAbove, fresh.dates.moreAbove);
    ASSERT_EQ(moved.dates.moreBelow, fresh.dates.moreBelow);
    ASSERT_EQ(moved.dates.hotSpots.size(), fresh.dates.hotSpots.size());
    for (size_t l = 0; l < moved.dates.links.size(); ++l)
      ASSERT_EQ(moved.dates.links[l].pieces.size(), fresh.dates.links[l].pieces.size());
  }
  // The shortcut was taken: over a plain background, with no link hovered, far fewer texts are
  // drawn.
  if (c.cursor.x != 0) {
    // The link came under the mouse and left it again while the text moved.
    EXPECT_GT(hoveredSteps, 0);
    EXPECT_LT(hoveredSteps, static_cast<int>(c.steps.size()));
  }
  if (c.plainBackground && c.cursor.x == 0) {
    EXPECT_LT(movedDraws * 3, freshDraws * 2) << c.name;
  } else if (!c.plainBackground) {
    EXPECT_EQ(movedDraws, freshDraws) << c.name;
  }
}

std::vector<int> Repeat(int d, int n) { return std::vector<int>(static_cast<size_t>(n), d); }

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PaneScrollPixels,
    ::testing::Values(
        // From the top down past check images coming in and going out at the top edge.
        ScrollCase{"top", 0, Repeat(1, 40), true, {0, 0}},
        // In the middle, both ways, by single pixels, a few pixels and a whole arrow step.
        ScrollCase{"middle", 50, Concat(Concat(Repeat(-1, 15), Repeat(3, 9)), {12, -12, 5, -7}), true, {0, 0}},
        // Into the scroll limit and back off it.
        ScrollCase{"end", 1000, Concat(Repeat(-1, 20), Repeat(1, 25)), true, {0, 0}},
        // The mouse over the first link while the text moves under it.
        ScrollCase{"hovered link", 30, Concat(Repeat(1, 25), Repeat(-1, 25)), true, {40, 80}},
        // A background that does not repeat from row to row is always drawn in full.
        ScrollCase{"patterned background", 20, Concat(Repeat(1, 10), Repeat(-1, 10)), false, {0, 0}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace qv
