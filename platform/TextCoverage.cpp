// Blending rendered glyph coverage into a picture.
#include "platform/TextCoverage.h"

#include <algorithm>
#include <cstddef>

namespace qv {

namespace {

std::uint32_t Mix(std::uint32_t pixel, std::uint32_t cover, std::uint32_t wanted) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int c = static_cast<int>((cover >> shift) & 0xFF);
    const int from = static_cast<int>((pixel >> shift) & 0xFF);
    const int to = static_cast<int>((wanted >> shift) & 0xFF);
    // Rounded to the nearest: (to - from) * c / 255 without a division.
    const int moved = (to - from) * c;
    const int step = (moved + (moved >= 0 ? 127 : -127)) / 255;
    out |= static_cast<std::uint32_t>(from + step) << shift;
  }
  return out;
}

}  // namespace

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
      row[x] = c == 0xFFFFFF ? wanted : Mix(row[x], c, wanted);
    }
  }
}

}  // namespace qv
