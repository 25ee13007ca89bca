// Blending rendered glyph coverage into a picture.
#include "platform/TextCoverage.h"

#include <algorithm>
#include <cstddef>

namespace qv {

namespace {

// Each channel is mixed by its own coverage byte, so red, green and blue may move by different
// amounts. The result lies between pixel and wanted, which is why no clamp is needed; the top byte
// comes out 0.
std::uint32_t Mix(std::uint32_t pixel, std::uint32_t cover, std::uint32_t wanted) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int c = static_cast<int>((cover >> shift) & 0xFF);
    const int from = static_cast<int>((pixel >> shift) & 0xFF);
    const int to = static_cast<int>((wanted >> shift) & 0xFF);
    // Rounded to the nearest: (to - from) * c / 255 without a division.
    const int moved = (to - from) * c;
    // Integer division cuts towards zero, so half the divisor is added with the sign of moved.
    // From 100 to 0 at coverage 127, moved is -12700 and step is -50; without the 127 it would be
    // -49.
    const int step = (moved + (moved >= 0 ? 127 : -127)) / 255;
    out |= static_cast<std::uint32_t>(from + step) << shift;
  }
  return out;
}

// One channel of a text drawn in `to` over `from`, from what the system drew on black (`onBlack`)
// and on white (`onWhite`).
int Rendered(int from, int to, int onBlack, int onWhite) {
  // Here to is below 255, so the divisor is never 0. From 200 to 100 with onWhite 178 gives 100 +
  // 100 * 78 / 155 = 150; an onWhite of 255 gives from back.
  if (from > to) return to + (from - to) * (onWhite - to) / (255 - to);
  // Here to is above 0, so this division is defined too. From 50 to 200 with onBlack 100 gives 200
  // - 150 * 100 / 200 = 125.
  if (from < to) return to - (to - from) * (to - onBlack) / to;
  return from;
}

}  // namespace

void BlendRendered(const PixelRows& target, const PixelRows& rendered, Point at, const Rect& clip,
                   std::uint32_t colour) {
  if (!target.bits || !rendered.bits) return;
  const int height = rendered.height / 2;
  const std::uint32_t wanted = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  // These four bounds keep every index below inside both pictures, even when at is negative; if
  // nothing overlaps, the loops do not run.
  const int left = std::max({clip.left, 0, at.x});
  const int right = std::min({clip.right, target.width, at.x + rendered.width});
  const int top = std::max({clip.top, 0, at.y});
  const int bottom = std::min({clip.bottom, target.height, at.y + height});
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = target.bits + static_cast<std::ptrdiff_t>(y) * target.stride;
    const std::uint32_t* onBlack = rendered.bits + static_cast<std::ptrdiff_t>(y - at.y) * rendered.stride;
    // The same glyph row in the white half lies exactly height rows further down.
    const std::uint32_t* onWhite = onBlack + static_cast<std::ptrdiff_t>(height) * rendered.stride;
    for (int x = left; x < right; ++x) {
      const std::uint32_t black = onBlack[x - at.x] & 0xFFFFFF;
      const std::uint32_t white = onWhite[x - at.x] & 0xFFFFFF;
      // Black still black and white still white means the text touched no channel, so the target
      // pixel is left alone.
      if (black == 0 && white == 0xFFFFFF) continue;  // no glyph here
      std::uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const int channel =
            Rendered(static_cast<int>((row[x] >> shift) & 0xFF), static_cast<int>((wanted >> shift) & 0xFF),
                     static_cast<int>((black >> shift) & 0xFF), static_cast<int>((white >> shift) & 0xFF));
        out |= static_cast<std::uint32_t>(std::clamp(channel, 0, 255)) << shift;
      }
      row[x] = out;
    }
  }
}

void BlendCoverage(const PixelRows& target, const PixelRows& coverage, Point at, const Rect& clip,
                   std::uint32_t colour) {
  if (!target.bits || !coverage.bits) return;
  // The text colour in the pictures' order: red to the third byte, blue to the low one.
  const std::uint32_t wanted = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  const int left = std::max({clip.left, 0, at.x});
  const int right = std::min({clip.right, target.width, at.x + coverage.width});
  const int top = std::max({clip.top, 0, at.y});
  const int bottom = std::min({clip.bottom, target.height, at.y + coverage.height});
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = target.bits + static_cast<std::ptrdiff_t>(y) * target.stride;
    const std::uint32_t* cover = coverage.bits + static_cast<std::ptrdiff_t>(y - at.y) * coverage.stride;
    for (int x = left; x < right; ++x) {
      const std::uint32_t c = cover[x - at.x] & 0xFFFFFF;
      if (c == 0) continue;
      // Mix would give the same value at full coverage; the test only spares the arithmetic inside
      // solid strokes.
      row[x] = c == 0xFFFFFF ? wanted : Mix(row[x], c, wanted);
    }
  }
}

}  // namespace qv
