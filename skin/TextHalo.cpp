// The luminance and contrast of colours as the web's accessibility guidelines define them, and
// which text gets a halo.
#include "skin/TextHalo.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

double Linear(std::uint32_t colour, int shift) {
  const double v = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Above it, text reads on the black halo at 9:1 or more, and no face lets both it and black
// text read at 4.5:1.
constexpr double kHaloLuminance = 0.4;

}  // namespace

double RelativeLuminance(std::uint32_t colour) {
  return 0.2126 * Linear(colour, 0) + 0.7152 * Linear(colour, 8) + 0.0722 * Linear(colour, 16);
}

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool NeedsHalo(std::uint32_t colour) { return RelativeLuminance(colour) > kHaloLuminance; }

}  // namespace qv
