// BMP decoding: exact colours at every depth and row order, and refusal of every damaged file
// without reading past the buffer (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <functional>

#include "skin/BmpDecoder.h"
#include "skin/SkinReader.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/unit/skin/SkinTestFiles.h"

namespace qv {
namespace {

using test::Get32;
using test::Put16;
using test::Put32;

// A BMP file of width x height at the depth, pixel (x, y) = index (x + 2y) mod colours, with a
// palette entry i = (r 10i, g 20i, b 30i); 24-bit pixels hold that colour directly.
std::string MakeBmp(int width, int height, int bits, bool topDown = false) {
  const int colours = bits <= 8 ? 1 << bits : 0;
  const int stride = ((width * bits + 31) / 32) * 4;
  std::string table;
  for (int i = 0; i < colours; ++i) table += std::string{char(30 * i), char(20 * i), char(10 * i), 0};
  std::string rows(static_cast<std::size_t>(stride) * height, '\0');
  for (int y = 0; y < height; ++y) {
    const int fileRow = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const int i = (x + 2 * y) % (colours ? colours : 256);
      char* row = &rows[static_cast<std::size_t>(fileRow) * stride];
      if (bits == 24) {
        row[3 * x] = char(30 * i);
        row[3 * x + 1] = char(20 * i);
        row[3 * x + 2] = char(10 * i);
      } else if (bits == 8) {
        row[x] = char(i);
      } else if (bits == 4) {
        row[x / 2] = char(row[x / 2] | (i << (x % 2 ? 0 : 4)));
      } else {
        row[x / 8] = char(row[x / 8] | (i << (7 - x % 8)));
      }
    }
  }
  std::string f(54, '\0');
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<std::uint32_t>(54 + table.size() + rows.size()));
  Put32(f, 10, static_cast<std::uint32_t>(54 + table.size()));
  Put32(f, 14, 40);
  Put32(f, 18, static_cast<std::uint32_t>(width));
  Put32(f, 22, static_cast<std::uint32_t>(topDown ? -height : height));
  Put16(f, 26, 1);
  Put16(f, 28, static_cast<std::uint32_t>(bits));
  return f + table + rows;
}

std::uint32_t Expected(int x, int y, int bits) {
  const int colours = bits <= 8 ? 1 << bits : 256;
  const std::uint32_t i = static_cast<std::uint32_t>((x + 2 * y) % colours);
  return ((10 * i) & 0xFF) | ((20 * i) & 0xFF) << 8 | ((30 * i) & 0xFF) << 16;
}

TEST(BmpDecoder, ExactColoursAtEveryDepthAndRowOrder) {
  for (int bits : {1, 4, 8, 24}) {
    for (bool topDown : {false, true}) {
      Picture p;
      std::string why;
      ASSERT_TRUE(DecodeBmpFile(MakeBmp(13, 5, bits, topDown), p, &why)) << bits << ": " << why;
      ASSERT_EQ(p.image.width, 13);
      ASSERT_EQ(p.image.height, 5);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x)
          ASSERT_EQ(p.image.At(x, y), Expected(x, y, bits)) << bits << " bits, " << x << "," << y;
      // What CreateDIBitmap gets: a 40-byte header, a table for every index, all the rows.
      const std::size_t entries = bits <= 8 ? 1u << bits : 0;
      EXPECT_EQ(p.bitmapInfo.size(), 40 + 4 * entries);
      EXPECT_EQ(Get32(p.bitmapInfo, 32), entries);
      EXPECT_EQ(p.bits.size(), static_cast<std::size_t>(((13 * bits + 31) / 32) * 4 * 5));
    }
  }
}

TEST(BmpDecoder, ShortColourTableIsPaddedForTheAdapter) {
  std::string f = MakeBmp(4, 2, 8);
  // Keep 3 of the 256 entries: biClrUsed 3, the pixels follow the short table.
  f.erase(54 + 12, 4 * 253);
  Put32(f, 46, 3);
  Put32(f, 10, 54 + 12);
  Picture p;
  ASSERT_TRUE(DecodeBmpFile(f, p));
  EXPECT_EQ(p.colourCount, 3);
  EXPECT_EQ(p.bitmapInfo.size(), 40u + 4 * 256);
  EXPECT_EQ(p.image.At(1, 0), Expected(1, 0, 8));
  EXPECT_EQ(p.image.At(3, 0), 0u);  // index 3 lies beyond the table: black
}

TEST(BmpDecoder, DamagedFilesAreRefused) {
  const struct {
    const char* name;
    std::function<void(std::string&)> change;
  } rows[] = {
      {"palette too long for 8 bits", [](std::string& f) { Put32(f, 46, 257); }},
      {"palette too long for 4 bits", [](std::string& f) { Put16(f, 28, 4), Put32(f, 46, 17); }},
      {"palette larger than the file", [](std::string& f) { Put32(f, 46, 200), f.resize(54 + 100); }},
      {"width 0", [](std::string& f) { Put32(f, 18, 0); }},
      {"height 0", [](std::string& f) { Put32(f, 22, 0); }},
      {"negative width", [](std::string& f) { Put32(f, 18, static_cast<std::uint32_t>(-4)); }},
      {"lowest height", [](std::string& f) { Put32(f, 22, 0x80000000u); }},
      {"width x height overflows", [](std::string& f) { Put32(f, 18, 0x10000), Put32(f, 22, 0x10000); }},
      {"too large", [](std::string& f) { Put32(f, 18, 20000); }},
      {"pixel block shorter than the rows", [](std::string& f) { f.resize(f.size() - 1); }},
      {"pixel offset beyond the file", [](std::string& f) { Put32(f, 10, 0x7FFFFFFF); }},
      {"RLE8", [](std::string& f) { Put32(f, 30, 1); }},
      {"bit fields", [](std::string& f) { Put32(f, 30, 3); }},
      {"16 bits per pixel", [](std::string& f) { Put16(f, 28, 16); }},
      {"32 bits per pixel", [](std::string& f) { Put16(f, 28, 32); }},
      {"core header", [](std::string& f) { Put32(f, 14, 12); }},
      {"header size past the file", [](std::string& f) { Put32(f, 14, 124), f.resize(100); }},
      {"no BM mark", [](std::string& f) { f[0] = 'X'; }},
      {"only the file header", [](std::string& f) { f.resize(14); }},
  };
  for (const auto& row : rows) {
    std::string f = MakeBmp(8, 4, 8);
    row.change(f);
    Picture p;
    p.source = "untouched";
    std::string why;
    EXPECT_FALSE(DecodeBmpFile(f, p, &why)) << row.name;
    EXPECT_FALSE(why.empty()) << row.name;
    EXPECT_EQ(p.source, "untouched") << row.name;
    EXPECT_FALSE(p.Loaded()) << row.name;
  }
}

TEST(BmpDecoder, WrongPixelOffsetInsideTheHeadersFallsBackToAfterTheTable) {
  std::string f = MakeBmp(8, 4, 8);
  Put32(f, 10, 0);
  Picture p;
  ASSERT_TRUE(DecodeBmpFile(f, p));
  EXPECT_EQ(p.image.At(5, 1), Expected(5, 1, 8));
}

TEST(BmpDecoder, LargerInformationHeaders) {
  std::string f = MakeBmp(8, 4, 8);
  f.insert(54, std::string(124 - 40, '\0'));
  Put32(f, 14, 124);
  Put32(f, 10, Get32(f, 10) + 84);
  Picture p;
  ASSERT_TRUE(DecodeBmpFile(f, p));
  EXPECT_EQ(p.image.At(7, 3), Expected(7, 3, 8));
  EXPECT_EQ(Get32(p.bitmapInfo, 0), 40u);
}

TEST(LoadSkinBitmap, FailureLeavesTheSlot) {
  test::MemoryFileSystem files;
  files.files["C:\\s\\a.bmp"] = MakeBmp(3, 3, 4);
  files.files["C:\\s\\bad.bmp"] = "BM nothing";
  Picture slot;
  ASSERT_TRUE(LoadSkinBitmap(files, "C:\\s\\a.bmp", slot));
  EXPECT_EQ(slot.source, "C:\\s\\a.bmp");
  EXPECT_FALSE(LoadSkinBitmap(files, "C:\\s\\bad.bmp", slot));
  EXPECT_FALSE(LoadSkinBitmap(files, "C:\\s\\missing.bmp", slot));
  EXPECT_EQ(slot.source, "C:\\s\\a.bmp");
  EXPECT_EQ(slot.image.width, 3);
}

TEST(BuiltInAssets, PicturesHaveTheStatedSizesAndDepth) {
  const struct {
    const char* file;
    int width, height, bits;
  } rows[] = {{"face101.bmp", 434, 300, 8},  {"about105.bmp", 200, 200, 8}, {"evening118.bmp", 120, 120, 8},
              {"logo125.bmp", 88, 31, 24},   {"menu113.bmp", 16, 16, 24},   {"menu134.bmp", 16, 16, 24}};
  for (const auto& row : rows) {
    Picture p;
    std::string why;
    ASSERT_TRUE(DecodeBmpFile(test::ReadBytes(test::AssetFile(row.file)), p, &why)) << row.file << ": " << why;
    EXPECT_EQ(p.image.width, row.width) << row.file;
    EXPECT_EQ(p.image.height, row.height) << row.file;
    EXPECT_EQ(p.bitsPerPixel, row.bits) << row.file;
  }
}

}  // namespace
}  // namespace qv
