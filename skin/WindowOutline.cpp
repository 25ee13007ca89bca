// Outline trace and adjustment for the window region.
#include "skin/WindowOutline.h"

#include <algorithm>

namespace qv {

// Turns a line of one colour in the main picture into the polygon of the window.
// BuildWindowOutline has TraceOutline collect the line's pixels in order, then has AdjustOutline
// shift those that PolygonRegionContains finds inside the polygon. The trace itself stays
// unshifted, and a trace that ended without closing is used as well.
OutlineTrace TraceOutline(const PixelBuffer& picture, Point start, std::size_t maxPoints) {
  OutlineTrace trace;
  if (!picture.Contains(start.x, start.y)) return trace;
  const std::uint32_t c = picture.At(start.x, start.y);
  if (maxPoints == 0) {
    std::size_t same = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) same += picture.At(x, y) == c;
    maxPoints = same + 1;
  }
  static constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  static constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  std::vector<Point>& list = trace.points;
  list.push_back(start);
  Point p = start;
  while (true) {
    if (list.size() >= maxPoints) {
      trace.bounded = true;
      break;
    }
    bool moved = false;
    for (int k = 0; k < 8 && !moved; ++k) {
      const Point q{p.x + kDx[k], p.y + kDy[k]};
      if (!picture.Contains(q.x, q.y) || picture.At(q.x, q.y) != c) continue;
      // With eight points or fewer the start is still among those skipped, so a trace can close
      // only once it holds nine.
      const std::size_t from = list.size() > 8 ? list.size() - 8 : 0;
      if (std::find(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), q) != list.end()) continue;
      list.push_back(q);
      p = q;
      moved = true;
    }
    if (!moved) break;
    if (p == list.front()) {
      trace.closed = true;
      break;
    }
  }
  return trace;
}

// Counts the edges that cross the pixel's row on one side of it, up and down with opposite signs.
// For the square (0,0), (4,0), (4,4), (0,4), pixel (0,0) counts its right edge and gives 1; pixel
// (4,0) counts none and is outside. Doubled corners are even and centres odd, so no corner lies
// level with a centre.
bool PolygonRegionContains(const std::vector<Point>& polygon, Point p) {
  // Winding number about the pixel centre, in doubled coordinates to stay in integers.
  const long long px = 2ll * p.x + 1, py = 2ll * p.y + 1;
  int winding = 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const long long x0 = 2ll * polygon[i].x, y0 = 2ll * polygon[i].y;
    // The last point is joined to the first; where a closed trace repeats its start, that edge has
    // no height and counts nothing.
    const long long x1 = 2ll * polygon[(i + 1) % n].x, y1 = 2ll * polygon[(i + 1) % n].y;
    const long long cross = (x1 - x0) * (py - y0) - (px - x0) * (y1 - y0);
    if (y0 <= py) {
      if (y1 > py && cross > 0) ++winding;
    } else if (y1 <= py && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

void AdjustOutline(std::vector<Point>& points, const std::function<bool(Point)>& inside) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!inside(points[i])) continue;
    // With (5,3) followed by (6,3) the point goes down to (5,4); followed by (5,4) it goes right
    // to (6,3). The last point is compared with the first after that one's own move.
    const Point& next = points[i + 1 < n ? i + 1 : 0];
    if (points[i].x + 1 == next.x && points[i].y <= next.y)
      ++points[i].y;
    else
      ++points[i].x;
  }
}

std::optional<std::vector<Point>> BuildWindowOutline(const SkinDescription& model, bool isDefault,
                                                     OutlineTrace* traceOut) {
  if (isDefault || model.RegionColor == Point{}) return std::nullopt;
  const PixelBuffer& picture = model.MainBitmap.image;
  if (!picture.Contains(model.RegionColor.x, model.RegionColor.y)) return std::nullopt;
  OutlineTrace trace = TraceOutline(picture, model.RegionColor);
  std::vector<Point> polygon = trace.points;
  const std::vector<Point> original = polygon;  // the test region is made before any point moves
  AdjustOutline(polygon, [&](Point p) { return PolygonRegionContains(original, p); });
  if (traceOut) *traceOut = std::move(trace);
  return polygon;
}

}  // namespace qv
