// Run-length BMP pixels (4 and 8 bits per pixel, as paint programs save skins) expanded into
// the plain bottom-up rows that the rest of the BMP reader and CreateDIBitmap take.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::uint32_t kBmpRle8 = 1;
inline constexpr std::uint32_t kBmpRle4 = 2;

// Expands the run-length block `data` of a width x height picture at 8 (RLE8) or 4 (RLE4) bits
// per pixel into rows of ((width * bits + 31) / 32) * 4 bytes, bottom row first. Pixels that
// the block skips (end of line, delta, end of picture) hold index 0; pixels past the right edge
// are dropped. Every run, block of indices and move is checked against the picture and the
// data: one above the last row, or data that ends before its end-of-picture mark, gives false
// with why set.
bool ExpandRunLength(std::string_view data, int bits, int width, int height, std::string& rows,
                     std::string* why = nullptr);

}  // namespace qv
