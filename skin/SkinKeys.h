// The keys of a skin description, one row each: section, syntax, whether the skin needs it,
// the member of the model it fills and its place in the built-in skin's record. The reader,
// the built-in skin and qvtool's printer walk these tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/SkinDescription.h"

namespace qv {

enum class SkinKeyKind { Colour, Rectangle, Point };

enum class SkinKeyNeed {
  Required,  // missing or malformed: the skin is not used
  Optional,  // missing or malformed: zeros and a warning
  Quiet,     // missing: zeros without a warning; malformed: zeros and a warning
  Derived,   // not read: formed from other keys (the arrow images)
};

inline constexpr std::size_t kNotInBuiltInRecord = static_cast<std::size_t>(-1);

struct SkinKey {
  const char* name;
  SkinKeyKind kind;
  SkinKeyNeed need;
  std::size_t builtInOffset;  // kNotInBuiltInRecord: the built-in skin leaves it as it is
  std::uint32_t SkinDescription::*colour;
  Rect SkinDescription::*rectangle;
  Point SkinDescription::*point;

  const char* Section() const { return kind == SkinKeyKind::Colour ? "COLORS" : "COORDINATES"; }
};

// The colours and coordinates, required keys first, in the order the reader reads them.
std::span<const SkinKey> SkinKeys();

// The sizes of the COMMON section, each of which must be a number other than 0; the window
// sizes must not be negative either.
struct SkinSizeKey {
  const char* name;
  std::int32_t SkinDescription::*member;
  std::size_t builtInOffset;
  bool windowSize;
};
std::span<const SkinSizeKey> SkinSizeKeys();

}  // namespace qv
