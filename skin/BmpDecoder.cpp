// BMP decoding. Every size in the file is checked against the bytes present before anything is
// read, so that no file, however damaged, makes the reader or CreateDIBitmap run past a buffer.
#include "skin/BmpDecoder.h"

#include <cstdint>

#include "skin/BmpRunLength.h"

namespace qv {

namespace {

std::uint32_t U16(std::string_view s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
std::uint32_t U32(std::string_view s, std::size_t at) { return U16(s, at) | U16(s, at + 2) << 16; }
std::int32_t I32(std::string_view s, std::size_t at) { return static_cast<std::int32_t>(U32(s, at)); }

void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// header: where the information header starts; pixelOffset: the file's bfOffBits, or 0 for a
// packed DIB whose pixels follow the colour table.
bool Decode(std::string_view data, std::size_t header, std::uint32_t pixelOffset, Picture& picture, std::string* why,
            PictureParts parts) {
  if (data.size() < header + 40) return Fail(why, "file too short for the BMP headers");
  const std::uint32_t headerSize = U32(data, header);
  if (headerSize != 40 && headerSize != 108 && headerSize != 124)
    return Fail(why, "information header of " + std::to_string(headerSize) + " bytes (40, 108 or 124 expected)");
  if (data.size() < header + headerSize) return Fail(why, "file too short for its information header");
  const std::int32_t width = I32(data, header + 4);
  const std::int32_t rawHeight = I32(data, header + 8);
  const std::uint32_t bits = U16(data, header + 14);
  const std::uint32_t compression = U32(data, header + 16);
  const std::uint32_t coloursUsed = U32(data, header + 32);

  if (width <= 0) return Fail(why, "width " + std::to_string(width));
  if (rawHeight == 0 || rawHeight == INT32_MIN) return Fail(why, "height " + std::to_string(rawHeight));
  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (width > kMaxBmpSide || height > kMaxBmpSide || static_cast<long long>(width) * height > kMaxBmpPixels)
    return Fail(why, "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
    return Fail(why, std::to_string(bits) + " bits per pixel (1, 4, 8 or 24 accepted)");
  // Run-length pictures are expanded here into plain rows (checked as they are drawn); bit-field
  // and other compressions are refused.
  const bool runLength = (compression == kBmpRle8 && bits == 8) || (compression == kBmpRle4 && bits == 4);
  if (compression != 0 && !runLength)
    return Fail(why, "compressed picture (compression " + std::to_string(compression) + " at " + std::to_string(bits) +
                         " bits per pixel)");
  if (runLength && topDown) return Fail(why, "run-length picture stored top-down");

  const std::uint32_t tableLimit = bits <= 8 ? (1u << bits) : 256u;
  std::uint32_t tableEntries = coloursUsed != 0 ? coloursUsed : (bits <= 8 ? (1u << bits) : 0u);
  if (tableEntries > tableLimit)
    return Fail(why, "colour table of " + std::to_string(coloursUsed) + " entries for " + std::to_string(bits) +
                         " bits per pixel");
  const std::size_t tableStart = header + headerSize;
  const std::size_t tableEnd = tableStart + 4ull * tableEntries;
  if (tableEnd > data.size()) return Fail(why, "colour table runs past the end of the file");

  std::size_t pixelStart = tableEnd;
  if (pixelOffset != 0) {
    if (pixelOffset > data.size()) return Fail(why, "pixel offset beyond the end of the file");
    // A writer that leaves bfOffBits wrong inside the headers gets the pixels that follow the
    // colour table, which is where every such file keeps them.
    if (pixelOffset >= tableEnd) pixelStart = pixelOffset;
  }
  const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
  const std::uint64_t need = rowBytes * static_cast<std::uint64_t>(height);
  std::string expanded;
  if (runLength) {
    if (!ExpandRunLength(data.substr(pixelStart), static_cast<int>(bits), width, static_cast<int>(height), expanded,
                         why))
      return false;
  } else if (need > data.size() - pixelStart) {
    return Fail(why, "pixel block of " + std::to_string(data.size() - pixelStart) + " bytes, rows need " +
                         std::to_string(need));
  }
  const std::string_view pixelRows = runLength ? std::string_view(expanded) : data.substr(pixelStart, need);

  Picture out;
  const unsigned char* table = reinterpret_cast<const unsigned char*>(data.data()) + tableStart;
  std::uint32_t palette[256] = {};
  if (bits <= 8)
    for (std::uint32_t i = 0; i < tableEntries; ++i)
      palette[i] = table[4 * i + 2] | table[4 * i + 1] << 8 | table[4 * i] << 16;

  const auto* rows = reinterpret_cast<const unsigned char*>(pixelRows.data());
  if (parts == PictureParts::Everything) {
    out.image.width = width;
    out.image.height = static_cast<int>(height);
    out.image.stride = width;
    out.image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  }
  for (std::int64_t y = 0; y < out.image.height; ++y) {
    const unsigned char* row = rows + rowBytes * (topDown ? y : height - 1 - y);
    std::uint32_t* dst = &out.image.pixels[static_cast<std::size_t>(y) * width];
    for (std::int32_t x = 0; x < width; ++x) {
      switch (bits) {
        case 24:
          dst[x] = row[3 * x + 2] | row[3 * x + 1] << 8 | row[3 * x] << 16;
          break;
        case 8:
          dst[x] = palette[row[x]];
          break;
        case 4:
          dst[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15];
          break;
        default:
          dst[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1];
          break;
      }
    }
  }

  // Normalised for CreateDIBitmap: a 40-byte header of plain rows and a colour table padded to
  // every index the rows can hold (unused entries black, as the decoded pixels have them).
  const std::uint32_t entries = bits <= 8 ? (1u << bits) : 0;
  out.bitmapInfo.assign(40 + 4 * entries, '\0');
  out.bitmapInfo.replace(0, 40, data.substr(header, 40));
  PutU32(out.bitmapInfo, 0, 40);
  PutU32(out.bitmapInfo, 32, entries);
  PutU32(out.bitmapInfo, 36, 0);
  PutU32(out.bitmapInfo, 16, 0);  // the rows are plain, also when the file's were run-length
  PutU32(out.bitmapInfo, 20, static_cast<std::uint32_t>(need));
  out.bitmapInfo[12] = 1;  // planes
  out.bitmapInfo[13] = 0;
  for (std::uint32_t i = 0; i < entries && i < tableEntries; ++i)
    out.bitmapInfo.replace(40 + 4 * i, 4, data.substr(tableStart + 4 * i, 4));
  for (std::uint32_t i = 0; i < entries; ++i) out.bitmapInfo[40 + 4 * i + 3] = 0;
  out.bits.assign(pixelRows);
  out.bitsPerPixel = static_cast<int>(bits);
  out.colourCount = static_cast<int>(tableEntries);
  out.source = picture.source;
  picture = std::move(out);
  return true;
}

}  // namespace

bool DecodeBmpFile(std::string_view file, Picture& picture, std::string* why, PictureParts parts) {
  if (file.size() < 14 + 40) return Fail(why, "file too short for the BMP headers");
  if (file[0] != 'B' || file[1] != 'M') return Fail(why, "not a BMP file (no 'BM' mark)");
  return Decode(file, 14, U32(file, 10), picture, why, parts);
}

bool DecodePackedDib(std::string_view dib, Picture& picture, std::string* why, PictureParts parts) {
  return Decode(dib, 0, 0, picture, why, parts);
}

}  // namespace qv
