// Checked reading of Windows BMP pictures into a Picture: the exact colours for the
// portable code and a normalised header, colour table and pixel block for CreateDIBitmap.
#pragma once

#include <string>
#include <string_view>

#include "platform/Picture.h"

namespace qv {

// Largest picture accepted, in pixels per side and in all: skins are a few hundred pixels wide.
inline constexpr int kMaxBmpSide = 16384;
inline constexpr long long kMaxBmpPixels = 16ll << 20;

// What a decoding fills: the exact colours as well (for the outline trace and the checks), or
// only the bitmap data the window's bitmaps are made from; image then stays empty, which saves
// four bytes per pixel for as long as the picture is kept.
enum class PictureParts { Everything, BitmapOnly };

// A whole .bmp file (14-byte file header first). Accepted: 1, 4, 8 bits per pixel with a
// colour table, and 24 bits per pixel; plain rows bottom-up or top-down, or run-length rows
// (RLE8 at 8, RLE4 at 4 bits per pixel) bottom-up; information
// headers of 40, 108 or 124 bytes. False (picture untouched, why set) for anything else.
bool DecodeBmpFile(std::string_view file, Picture& picture, std::string* why = nullptr,
                   PictureParts parts = PictureParts::Everything);

// A packed DIB (information header, colour table, pixels: a BITMAP resource's layout).
bool DecodePackedDib(std::string_view dib, Picture& picture, std::string* why = nullptr,
                     PictureParts parts = PictureParts::Everything);

}  // namespace qv
