// Pictures as the portable code holds them: a plain buffer of exact 24-bit colours, and the
// picture's BMP data as read, from which the Win32 adapter makes the device-dependent bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Rows top-down whatever the file's row order; colours 0x00BBGGRR (red in the low byte), the
// program's colour convention. stride counts pixels (elements of pixels), not bytes.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint32_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Callers check Contains first; the trace and the tests do.
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * stride + x]; }
};

// One loaded picture. The BMP data is kept checked and normalised so that the Win32 adapter can
// hand it straight to CreateDIBitmap without reading past a buffer:
//   bitmapInfo: a BITMAPINFOHEADER of 40 bytes followed by the colour table actually read
//               (colourCount RGBQUAD entries) -- exactly a BITMAPINFO;
//   bits:       the pixel rows, at least as many bytes as the header's rows need.
//   CreateDIBitmap(dc, (BITMAPINFOHEADER*)bitmapInfo.data(), CBM_INIT, bits.data(),
//                  (BITMAPINFO*)bitmapInfo.data(), DIB_RGB_COLORS);
// source is the path or resource the picture came from (for messages only).
struct Picture {
  PixelBuffer image;
  std::string bitmapInfo;
  std::string bits;
  int bitsPerPixel = 0;
  int colourCount = 0;
  std::string source;

  // The bitmap data is what every picture has; image may be left empty when nothing reads the
  // colours (PictureParts::BitmapOnly, skin/BmpDecoder.h).
  bool Loaded() const { return bitmapInfo.size() >= 40 && !bits.empty(); }
};

}  // namespace qv
