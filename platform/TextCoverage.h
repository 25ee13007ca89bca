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

// Draws into target, inside clip, a text the system drew in colour (0x00BBGGRR) twice: on black
// in the first half of rendered's rows and on white in the second; at places the first half.
// Each channel moves from the target's value towards the colour's as the system's own drawing
// moved black (for a darker target) or white (for a lighter one) there, in the proportion of
// the target's distance from the colour: where the system blends its glyphs linearly so, this
// gives what it would draw itself, however it weighs the edges of glyphs of that colour.
void BlendRendered(const PixelRows& target, const PixelRows& rendered, Point at, const Rect& clip,
                   std::uint32_t colour);

}  // namespace qv
