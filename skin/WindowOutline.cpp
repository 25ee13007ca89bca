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

namespace {

// What the edge a -> b adds to the winding number about the centre of pixel p, in doubled
// coordinates to stay in integers.
int EdgeWinding(Point a, Point b, Point p) {
  const long long px = 2ll * p.x + 1, py = 2ll * p.y + 1;
  const long long x0 = 2ll * a.x, y0 = 2ll * a.y, x1 = 2ll * b.x, y1 = 2ll * b.y;
  const long long cross = (x1 - x0) * (py - y0) - (px - x0) * (y1 - y0);
  if (y0 <= py) return y1 > py && cross > 0 ? 1 : 0;
  return y1 <= py && cross < 0 ? -1 : 0;
}

}  // namespace

bool PolygonRegionContains(const std::vector<Point>& polygon, Point p) {
  int winding = 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) winding += EdgeWinding(polygon[i], polygon[(i + 1) % n], p);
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

std::vector<char> PolygonRegionPixels(const std::vector<Point>& polygon, int width, int height) {
  std::vector<char> in(static_cast<std::size_t>(width) * height, 0);
  const std::size_t n = polygon.size();
  std::vector<std::size_t> edges;
  for (int y = 0; y < height; ++y) {
    // Only the edges that cross the row can change a pixel's winding number.
    const long long py = 2ll * y + 1;
    edges.clear();
    for (std::size_t i = 0; i < n; ++i)
      if ((2ll * polygon[i].y <= py) != (2ll * polygon[(i + 1) % n].y <= py)) edges.push_back(i);
    for (int x = 0; x < width && !edges.empty(); ++x) {
      int winding = 0;
      for (std::size_t i : edges) winding += EdgeWinding(polygon[i], polygon[(i + 1) % n], Point{x, y});
      in[static_cast<std::size_t>(y) * width + x] = winding != 0 ? 1 : 0;
    }
  }
  return in;
}

namespace {

// The boundary of the region's pixels along the lines between pixels, from the top-left corner
// of its first pixel with the region on the right hand; a pixel that touches the region only
// at a corner counts as joined. For a region in one piece without holes that is its whole
// outline; the caller checks.
std::vector<Point> PixelBoundary(const std::vector<char>& in, int width, int height) {
  auto inside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && in[static_cast<std::size_t>(y) * width + x];
  };
  std::size_t first = 0;
  while (first < in.size() && !in[first]) ++first;
  if (first == in.size()) return {};
  const Point start{static_cast<int>(first % width), static_cast<int>(first / width)};
  // The start is a corner (the edge before it comes up the pixel's left side), and the
  // boundary passes it once: no other pixel around it belongs.
  std::vector<Point> corners{start};
  Point d{1, 0};
  Point v{start.x + 1, start.y};
  while (!(v == start) && corners.size() <= in.size() * 4) {
    const Point r{-d.y, d.x};  // the right hand, y growing downwards
    // The pixels on either side of the edge from v along d.
    const int ax = v.x + std::min(0, d.x), ay = v.y + std::min(0, d.y);
    const bool aheadRight = inside(ax + std::min(0, r.x), ay + std::min(0, r.y));
    const bool aheadLeft = inside(ax + std::min(0, -r.x), ay + std::min(0, -r.y));
    const Point next = aheadLeft ? Point{d.y, -d.x} : aheadRight ? d : r;
    if (!(next == d)) corners.push_back(v);
    d = next;
    v = Point{v.x + d.x, v.y + d.y};
  }
  return corners;
}

}  // namespace

std::vector<Point> ScaleOutline(const std::vector<Point>& polygon, int width, int height, Scale s) {
  const std::vector<char> in = PolygonRegionPixels(polygon, width, height);
  std::vector<Point> boundary = PixelBoundary(in, width, height);
  std::vector<Point> out;
  if (boundary.empty() || PolygonRegionPixels(boundary, width, height) != in) {
    // A region with holes or in parts: its corners scaled, which may miss the scaled
    // picture's outline by a pixel along slopes.
    for (const Point& p : polygon) out.push_back(ScalePoint(p, s));
    return out;
  }
  // Every edge lies between pixels, so the scaled edges hold exactly the scaled pixels.
  for (const Point& p : boundary) out.push_back(ScalePoint(p, s));
  return out;
}

std::optional<std::vector<Point>> BuildWindowOutline(const SkinDescription& model, bool isDefault,
                                                     OutlineTrace* traceOut) {
  if (isDefault || model.RegionColor == Point{}) return std::nullopt;
  if (model.ScaledOutline) return model.ScaledOutline;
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
