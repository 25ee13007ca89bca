// A font as the portable code asks for it; the adapters create it (GDI: bold,
// FF_MODERN | VARIABLE_PITCH, height -height).
#pragma once

#include <string>

namespace qv {

struct FontRequest {
  std::string face;      // never empty: the one who asks picks the fallback face
  int height = 0;        // character height in pixels
  int characterSet = 0;  // the character set of the text drawn with it
};

}  // namespace qv
