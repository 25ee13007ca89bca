// The value syntaxes of the skin description: rectangle, point and colour, each with the
// length limit the description reader cuts values to before parsing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Geometry.h"

namespace qv {

inline constexpr std::size_t kRectangleLimit = 19;
inline constexpr std::size_t kPointLimit = 9;
inline constexpr std::size_t kColourLimit = 14;
inline constexpr std::size_t kShortTextLimit = 31;
inline constexpr std::size_t kFileNameLimit = 259;

// Each returns false for a malformed value (empty, or fewer commas than the syntax needs); the
// output is then zeros, except that a rectangle keeps the parts converted before the missing comma.
bool ParseSkinRectangle(std::string_view value, Rect& out);
bool ParseSkinPoint(std::string_view value, Point& out);
// red + green * 256 + blue * 65536, not masked: a part above 255 spills into the next byte.
bool ParseSkinColour(std::string_view value, std::uint32_t& out);

}  // namespace qv
