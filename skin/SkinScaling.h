// The skin at a screen's DPI: its pictures scaled once (whole factors nearest; other factors
// filtered on colour and nearest on the outline colour, so that the outline stays exact), its
// @2x pictures taken where they fit better, and its geometry scaled by the same rule.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Picture.h"
#include "skin/SkinDescription.h"
#include "skin/SkinGeometry.h"

namespace qv {

// From this DPI on (s >= 1.75) a skin's @2x pictures are used instead of its own.
inline constexpr int kDoubleDpiFrom = 168;

// The picture's pixels scaled by s to ScaleEdge(width) x ScaleEdge(height). A whole factor
// repeats each pixel; any other filters the colours bilinearly, except that a pixel whose
// nearest source pixel (SourcePixel) has the key colour gets exactly that colour, key-coloured
// pixels give no colour to their neighbours, and no other pixel ends up in the key colour.
PixelBuffer ScalePixels(const PixelBuffer& source, Scale s, std::optional<std::uint32_t> key = std::nullopt);

// A picture of these pixels, with bitmap data (24 bits per pixel, rows bottom-up) the window's
// bitmaps are made from.
Picture PictureOfPixels(PixelBuffer pixels, std::string source);

// The pixels of a picture, decoded from its bitmap data when it was loaded without them.
PixelBuffer PixelsOf(const Picture& picture);

// Brings a model loaded at 96 DPI to dpi: pictures first (they need the unscaled RegionColor),
// then the geometry. A model at 96 DPI (or below) is left as it is, but for its @2x pictures,
// which go in either case.
void ScaleSkin(SkinDescription& skin, int dpi);

}  // namespace qv
