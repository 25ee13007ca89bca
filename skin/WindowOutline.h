// The platform-free half of BuildWindowRegion: the outline trace over the clean main picture and
// the adjustment of its points; the Win32 adapter makes the polygon region (winding fill) from it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "skin/SkinDescription.h"
#include "skin/SkinGeometry.h"

namespace qv {

struct OutlineTrace {
  std::vector<Point> points;
  bool closed = false;   // the trace came back to its start (which then stands at both ends)
  bool bounded = false;  // stopped at the point bound without closing
};

// Follows the pixels of the start pixel's colour, probing the eight neighbours clockwise from
// the right and skipping the last eight points taken. Stops at a dead end, back at the start,
// or after maxPoints points (0: one more than the picture's pixels of that colour, which a
// closed outline never needs; a start on a spur into a loop would otherwise run for ever).
OutlineTrace TraceOutline(const PixelBuffer& picture, Point start, std::size_t maxPoints = 0);

// Point-in-region test of a polygon region with winding fill, as GDI rasterises it: a pixel
// belongs when its centre lies inside, so pixels on the left and top edges belong and those
// on the right and bottom edges do not.
bool PolygonRegionContains(const std::vector<Point>& polygon, Point p);

// Moves every point that lies inside the polygon's own region one pixel right (or down, on a
// step to the right that does not climb), in place and in order, so that the region cut along
// the outline keeps the outline's pixels. inside is the hit test of the unadjusted polygon.
void AdjustOutline(std::vector<Point>& points, const std::function<bool(Point)>& inside);

// The pixels of a width x height picture that the polygon's region holds, row by row (y * width + x).
std::vector<char> PolygonRegionPixels(const std::vector<Point>& polygon, int width, int height);

// The region of a polygon traced in a skin's own picture, at scale s: every scaled pixel whose
// skin pixel (SourcePixel) the polygon's region holds, and no other, for a shape that is one
// run of pixels a row (as a window's outline is). The outline traced in a scaled picture would
// be a line two or three pixels thick, which the trace cannot follow. Other shapes get the
// polygon's corners scaled.
std::vector<Point> ScaleOutline(const std::vector<Point>& polygon, int width, int height, Scale s);

// The whole platform-free part: nothing (rectangular window: remove the region) for the
// built-in skin, a RegionColor of (0, 0), a start outside the main picture or no picture;
// the outline ScaleSkin made for a scaled model; otherwise the adjusted polygon.
std::optional<std::vector<Point>> BuildWindowOutline(const SkinDescription& model, bool isDefault,
                                                     OutlineTrace* trace = nullptr);

}  // namespace qv
