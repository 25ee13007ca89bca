// Fuzz harness: BMP decoding (whole files and packed DIBs) and the outline trace over the result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skin/BmpDecoder.h"
#include "skin/WindowOutline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qv::Picture picture;
  if (qv::DecodeBmpFile(bytes, picture)) {
    // What the Win32 adapter hands to CreateDIBitmap must be complete.
    const auto rowBytes = ((static_cast<std::size_t>(picture.image.width) * picture.bitsPerPixel + 31) / 32) * 4;
    if (picture.bits.size() < rowBytes * picture.image.height) __builtin_trap();
    if (picture.bitmapInfo.size() < 40) __builtin_trap();
    if (picture.image.pixels.size() != static_cast<std::size_t>(picture.image.width) * picture.image.height)
      __builtin_trap();
    const qv::Point start{static_cast<int>(size % picture.image.width), static_cast<int>(size % picture.image.height)};
    qv::TraceOutline(picture.image, start, 4096);
  }
  qv::Picture dib;
  qv::DecodePackedDib(bytes, dib);
  return 0;
}
