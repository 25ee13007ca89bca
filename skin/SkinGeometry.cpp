// ScaleEdge, SourcePixel and ScaleSkinGeometry.
#include "skin/SkinGeometry.h"

#include <cstdint>

#include "skin/SkinKeys.h"

namespace qv {
namespace {

// Floor division for a negative numerator too (a skin may hold negative coordinates).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

Rect ImageAt(Point p, const Rect& sizeOf) { return Rect{p.x, p.y, p.x + sizeOf.Width(), p.y + sizeOf.Height()}; }

}  // namespace

int ScaleEdge(int v, Scale s) {
  // floor(v * n / d + 1/2) in whole numbers.
  return static_cast<int>(FloorDiv(2 * static_cast<std::int64_t>(v) * s.numerator + s.denominator,
                                   2 * static_cast<std::int64_t>(s.denominator)));
}

Rect ScaleRect(const Rect& r, Scale s) {
  return Rect{ScaleEdge(r.left, s), ScaleEdge(r.top, s), ScaleEdge(r.right, s), ScaleEdge(r.bottom, s)};
}

Point ScalePoint(Point p, Scale s) { return Point{ScaleEdge(p.x, s), ScaleEdge(p.y, s)}; }

int SourcePixel(int x, Scale s) {
  // ScaleEdge(i) <= x  <=>  2*i*n + d < 2*d*(x+1)  <=>  i <= (2*d*x + d - 1) / (2*n), taken down.
  const std::int64_t n = s.numerator, d = s.denominator;
  return static_cast<int>(FloorDiv(2 * d * x + d - 1, 2 * n));
}

void ScaleSkinGeometry(SkinDescription& skin, Scale s) {
  if (s.Identity()) return;
  for (const SkinSizeKey& key : SkinSizeKeys()) skin.*key.member = ScaleEdge(skin.*key.member, s);
  for (const SkinKey& key : SkinKeys()) {
    if (key.kind == SkinKeyKind::Rectangle) skin.*key.rectangle = ScaleRect(skin.*key.rectangle, s);
    if (key.kind == SkinKeyKind::Point) skin.*key.point = ScalePoint(skin.*key.point, s);
  }
  skin.ArrowUpImage = ImageAt(skin.ArrowUpPoint, skin.DatesArrowUpRectangle);
  skin.ArrowDownImage = ImageAt(skin.ArrowDownPoint, skin.DatesArrowDownRectangle);
}

}  // namespace qv
