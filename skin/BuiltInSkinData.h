// The built-in skin's record and pictures: the bytes as the program's resources hold them
// (resource 104, pictures 101 and 105 and their @2x copies 161 and 162), or the copies compiled in from
// resources/assets/ for the programs and tests that have no such resources.
#pragma once

#include <string_view>

namespace qv {

struct BuiltInSkinBytes {
  std::string_view record;        // 464 bytes
  std::string_view mainPicture;   // a whole BMP file or a packed DIB
  std::string_view aboutPicture;  // the same
  // Twice the size, for screens of 175 % scaling and more; empty: none.
  std::string_view mainPicture2x;
  std::string_view aboutPicture2x;
};

// Generated at build time. A program that takes the bytes from its resources does not link it.
BuiltInSkinBytes CompiledBuiltInSkin();

}  // namespace qv
