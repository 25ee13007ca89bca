// Fuzz harness: the skin description reader over any description text, beside a valid picture
// and cursor, and the value parsers over every value it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skin/ProfileFile.h"
#include "skin/SkinReader.h"
#include "skin/SkinValues.h"
#include "skin/WindowOutline.h"
#include "tests/support/MemoryFileSystem.h"

namespace {

// Builds a complete 70-byte file: 54 header bytes, two 4-byte palette entries and two rows of
// pixels. A row of four 8-bit pixels is exactly 4 bytes, so no row padding is needed.
std::string BmpBytes() {
  // 4 x 2 pixels, 8 bits per pixel, two colours.
  std::string f = std::string("BM") + std::string(52, '\0');
  // Writes v as four bytes, lowest first, over bytes that already exist; 62 at offset 10 becomes
  // 3E 00 00 00.
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<char>(v >> (8 * i));
  };
  put(10, 54 + 8);
  put(14, 40);
  put(18, 4);
  put(22, 2);
  // Only the low byte of this two-byte field is set; the high byte stays zero from the fill.
  f[26] = 1;
  f[28] = 8;
  put(46, 2);
  f += std::string("\0\0\0\0\xff\xff\xff\0", 8);
  f += std::string("\1\0\1\0\0\1\0\1", 8);
  return f;
}

// The one directory entry gives 40 bytes at offset 22 (6 + 16), so the image ends exactly at the
// file's 62 bytes. The explicit lengths keep the embedded zeros, which would otherwise end the
// strings.
std::string Cursor() {
  std::string f("\0\0\2\0\1\0", 6);
  f += std::string("\x20\x20\0\0\0\0\0\0\x28\0\0\0\x16\0\0\0", 16);
  f += std::string(40, '\0');
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  qv::test::MemoryFileSystem files;
  const std::string folder = "C:\\S\\";
  files.files[folder + "skin.qvd"] = text;
  files.files[folder + "a.bmp"] = BmpBytes();
  files.files[folder + "c.cur"] = Cursor();
  qv::SkinDescription model;
  qv::SkinReadReport report;
  // The outline is built only from a model whose reading succeeded.
  if (qv::ReadSkinDescription(files, folder, folder + "skin.qvd", model, nullptr, &report))
    qv::BuildWindowOutline(model, false);
  qv::ReadSkinManufacturer(files, folder + "skin.qvd");

  const qv::ProfileFile profile(text);
  for (const char* key : {"a", "HeaderRectangle", "RegionColor", "MainTextColor"}) {
    const std::string v = profile.GetString("COORDINATES", key, 300);
    qv::Rect r;
    qv::Point p;
    std::uint32_t c;
    qv::ParseSkinRectangle(v, r);
    qv::ParseSkinPoint(v, p);
    qv::ParseSkinColour(v, c);
    profile.GetInt("COMMON", key);
  }
  return 0;
}
