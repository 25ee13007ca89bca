// Light text on a skin's light face: such text is drawn with a halo, one pixel of black around
// its glyphs, so that it reads on light panes and pictures as well as on dark ones.
#pragma once

#include <cstdint>

namespace qv {

inline constexpr std::uint32_t kHaloColour = 0x000000;

// The eight places around a glyph's own where the halo is drawn, as (x, y) offsets.
inline constexpr int kHaloOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// The relative luminance of a 0x00BBGGRR colour: 0 for black to 1 for white.
double RelativeLuminance(std::uint32_t colour);
// (lighter + 0.05) / (darker + 0.05): from 1 (the same) to 21 (black and white).
double ContrastRatio(std::uint32_t a, std::uint32_t b);
// True for text light enough to need the halo on a light face; such text reads on the halo
// at well over 4.5:1.
bool NeedsHalo(std::uint32_t colour);

}  // namespace qv
