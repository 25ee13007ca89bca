// Splitting of rectangle, point and colour values at their commas; each part by the
// leading-number rule.
#include "skin/SkinValues.h"

#include "text/LeadingNumber.h"

namespace qv {

namespace {

// Splits value into parts at the first count - 1 commas; returns how many parts were found
// before a comma was missing (count when the value is well-formed).
int Split(std::string_view value, int count, int* parts) {
  for (int i = 0; i < count - 1; ++i) {
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) return i;
    parts[i] = LeadingNumber(value.substr(0, comma));
    value = value.substr(comma + 1);
  }
  parts[count - 1] = LeadingNumber(value);
  return count;
}

}  // namespace

bool ParseSkinRectangle(std::string_view value, Rect& out) {
  int parts[4] = {0, 0, 0, 0};
  const bool ok = !value.empty() && Split(value, 4, parts) == 4;
  out = Rect{parts[0], parts[1], parts[2], parts[3]};
  return ok;
}

bool ParseSkinPoint(std::string_view value, Point& out) {
  int parts[2] = {0, 0};
  const bool ok = !value.empty() && Split(value, 2, parts) == 2;
  out = ok ? Point{parts[0], parts[1]} : Point{};
  return ok;
}

bool ParseSkinColour(std::string_view value, std::uint32_t& out) {
  int parts[3] = {0, 0, 0};
  const bool ok = !value.empty() && Split(value, 3, parts) == 3;
  out = ok ? static_cast<std::uint32_t>(parts[0]) + static_cast<std::uint32_t>(parts[1]) * 256u +
                 static_cast<std::uint32_t>(parts[2]) * 65536u
           : 0;
  return ok;
}

}  // namespace qv
