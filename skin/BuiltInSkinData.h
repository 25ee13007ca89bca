// The built-in skin's record and pictures as compiled into the program (generated at build time
// from resources/assets/), so that every build loads the built-in skin the same way.
#pragma once

#include <string_view>

namespace qv {

std::string_view BuiltInSkinRecordBytes();    // resource 104, 464 bytes
std::string_view BuiltInMainPictureBytes();   // picture 101, a whole BMP file
std::string_view BuiltInAboutPictureBytes();  // picture 105, a whole BMP file

}  // namespace qv
