// BMP decoding: exact colours at every depth and row order, and refusal of every damaged file
// without reading past the buffer (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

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
      {"bit fields", [](std::string& f) { Put32(f, 30, 3); }},
      {"RLE4 at 8 bits", [](std::string& f) { Put32(f, 30, 2); }},
      {"RLE8 at 4 bits", [](std::string& f) { Put16(f, 28, 4), Put32(f, 30, 1); }},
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

// A run-length BMP of width x height at 8 (RLE8) or 4 (RLE4) bits with the palette of MakeBmp
// and the given code block.
std::string MakeRleBmp(int width, int height, int bits, const std::string& block) {
  std::string f = MakeBmp(1, 1, bits);
  f.resize(54 + 4 * (1u << bits));
  Put32(f, 18, static_cast<std::uint32_t>(width));
  Put32(f, 22, static_cast<std::uint32_t>(height));
  Put32(f, 30, bits == 8 ? 1 : 2);
  Put32(f, 34, static_cast<std::uint32_t>(block.size()));
  Put32(f, 2, static_cast<std::uint32_t>(f.size() + block.size()));
  return f + block;
}

std::string Codes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// The decoded picture as palette indices (the palette of MakeBmp maps index i to Expected's
// colour of i), bottom row last as on the screen.
std::vector<std::string> Indices(const Picture& p, int bits) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.image.height; ++y) {
    std::string row;
    for (int x = 0; x < p.image.width; ++x) {
      int found = -1;
      for (int i = 0; i < (1 << bits) && found < 0; ++i)
        if (Expected(i, 0, bits) == p.image.At(x, y)) found = i;
      row += found < 0 ? '?' : "0123456789abcdef"[found % 16];
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(BmpDecoder, RunLengthPicturesAreExpanded) {
  // RLE8, bottom row first in the file: a run, a block of three indices (padded), end of line;
  // a move of (1, 1) over the second row into the third; a run past the right edge, whose
  // pixels there are dropped; end of picture.
  const struct {
    int bits;
    std::string block;
    std::vector<std::string> rows;  // top row first
  } cases[] = {
      {8, Codes({2, 5, 0, 3, 7, 8, 9, 0, 0, 0, 0, 2, 1, 1, 6, 4, 0, 1}), {"04444", "00000", "55789"}},
      // RLE4: a run alternates the two nibbles; a block of five indices takes three bytes and one pad.
      {4,
       Codes({3, 0x12, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 0, 2, 2, 0, 2, 0x9a, 0, 1}),
       {"00000000", "009a0000", "12134567"}},
  };
  for (const auto& c : cases) {
    const int width = static_cast<int>(c.rows[0].size());
    Picture p;
    std::string why;
    ASSERT_TRUE(DecodeBmpFile(MakeRleBmp(width, 3, c.bits, c.block), p, &why)) << c.bits << ": " << why;
    EXPECT_EQ(Indices(p, c.bits), c.rows) << c.bits;
    // CreateDIBitmap gets plain rows: compression 0 and every row's bytes.
    EXPECT_EQ(Get32(p.bitmapInfo, 16), 0u) << c.bits;
    EXPECT_EQ(p.bits.size(), static_cast<std::size_t>(((width * c.bits + 31) / 32) * 4 * 3)) << c.bits;
  }
}

TEST(BmpDecoder, DamagedRunLengthPicturesAreRefused) {
  // Each block is drawn into a 4 x 2 picture.
  const struct {
    const char* name;
    int bits;
    std::string block;
  } rows[] = {
      {"run above the last row", 8, Codes({0, 0, 0, 0, 1, 1, 0, 1})},
      {"block above the last row", 8, Codes({0, 0, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1})},
      {"move past the top", 8, Codes({0, 2, 0, 3, 0, 1})},
      {"move onto the row above the last", 8, Codes({1, 1, 0, 2, 0, 2, 0, 1})},
      {"end of line past the last row", 8, Codes({0, 0, 0, 0, 0, 0, 0, 1})},
      {"no end-of-picture mark", 8, Codes({4, 1, 0, 0})},
      {"cut inside a run", 8, Codes({4})},
      {"cut inside a move", 8, Codes({0, 2, 1})},
      {"cut inside a block", 8, Codes({0, 4, 1, 2})},
      {"RLE4 run above the last row", 4, Codes({0, 0, 0, 0, 2, 0x11, 0, 1})},
      {"RLE4 cut inside a block", 4, Codes({0, 5, 0x12, 0x34})},
  };
  for (const auto& row : rows) {
    const std::string f = MakeRleBmp(4, 2, row.bits, row.block);
    Picture p;
    std::string why;
    EXPECT_FALSE(DecodeBmpFile(f, p, &why)) << row.name;
    EXPECT_FALSE(why.empty()) << row.name;
    EXPECT_FALSE(p.Loaded()) << row.name;
  }
  // Run-length rows are bottom-up by definition; a top-down one is refused.
  std::string f = MakeRleBmp(4, 2, 8, Codes({0, 1}));
  Put32(f, 22, static_cast<std::uint32_t>(-2));
  Picture p;
  EXPECT_FALSE(DecodeBmpFile(f, p));
}

TEST(BmpDecoder, RunLengthPictureOfAPaintProgramMatchesItsPlainCopy) {
  // The sample skin's main picture saved by ImageMagick both ways (the fixtures' script).
  const std::string rle = test::ReadBytes(test::ArchiveFixture("rle8-convert.bmp"));
  const std::string plain = test::ReadBytes(test::ArchiveFixture("plain8-convert.bmp"));
  if (rle.empty() || plain.empty()) GTEST_SKIP() << "ImageMagick was not installed for the fixtures";
  ASSERT_EQ(Get32(rle, 30), 1u) << "the fixture is not run-length";
  Picture a, b;
  std::string why;
  ASSERT_TRUE(DecodeBmpFile(rle, a, &why)) << why;
  ASSERT_TRUE(DecodeBmpFile(plain, b, &why)) << why;
  EXPECT_EQ(a.image.width, b.image.width);
  EXPECT_TRUE(a.image.pixels == b.image.pixels);
  EXPECT_TRUE(a.bits == b.bits);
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
  } rows[] = {{"face101.bmp", 434, 300, 8}, {"about105.bmp", 200, 200, 8}, {"evening118.bmp", 120, 120, 8},
              {"logo125.bmp", 88, 31, 24},  {"menu113.bmp", 16, 16, 24},   {"menu134.bmp", 16, 16, 24}};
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
