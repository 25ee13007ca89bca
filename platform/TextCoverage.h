// Text drawn from its coverage: the glyphs rendered once, white on black, and blended into a
// picture in the text colour wherever they are to show, without asking the system to draw the
// text again.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace qv {

// Pixels of a top-down 32-bit picture as the system's device-independent bitmaps hold them:
// 0x00RRGGBB (blue in the low byte); stride counts pixels.
struct PixelRows {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Blends coverage, placed with its top-left at `at`, into target inside clip (and inside the
// target): each channel moves from the target's value towards the colour's (0x00BBGGRR, the
// program's convention) by that channel's coverage. Full coverage gives the colour exactly, no
// coverage leaves the pixel as it was, so glyphs drawn without smoothing come out as the
// system draws them.
void BlendCoverage(const PixelRows& target, const PixelRows& coverage, Point at, const Rect& clip,
                   std::uint32_t colour);

}  // namespace qv
