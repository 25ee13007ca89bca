// Keeping the renderings of recent texts, by text and colour: copies that outlive the strip they came from, the least
// recently used one giving way, and a bound on what is kept.
#include "platform/CoverageCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {
namespace {

// A strip whose every pixel holds `value`, with a stride wider than its width as the system's have.
struct Strip {
  Strip(int width, int height, std::uint32_t value) : bits(static_cast<size_t>((width + 3) * height), value) {
    rows = PixelRows{bits.data(), width, height, width + 3};
  }
  std::vector<std::uint32_t> bits;
  PixelRows rows;
};

TEST(CoverageCacheTest, KeepsACopyThatOutlivesItsStrip) {
  CoverageCache cache(4, 100);
  Strip strip(3, 2, 0x00FFFFFF);
  strip.bits[static_cast<size_t>(strip.rows.stride + 2)] = 0x00808080;  // (2, 1)
  const KeptCoverage* kept = cache.Keep("evening", 0u, strip.rows, Point{5, 1});
  ASSERT_NE(kept, nullptr);
  std::fill(strip.bits.begin(), strip.bits.end(), 0u);  // the strip drawn over by the next text

  const KeptCoverage* found = cache.Find("evening", 0u);
  ASSERT_EQ(found, kept);
  EXPECT_EQ(found->origin.x, 5);
  EXPECT_EQ(found->origin.y, 1);
  ASSERT_EQ(found->rows.width, 3);
  ASSERT_EQ(found->rows.height, 2);
  EXPECT_EQ(found->rows.bits[0], 0x00FFFFFFu);
  EXPECT_EQ(found->rows.bits[found->rows.stride + 2], 0x00808080u);
  EXPECT_EQ(cache.Find("evenin", 0u), nullptr) << "a prefix is another text";
  EXPECT_EQ(cache.Find("evening", 0x00FFFFFFu), nullptr) << "so is the text in another colour";
}

TEST(CoverageCacheTest, TheLeastRecentlyUsedTextGivesWay) {
  CoverageCache cache(3, 100);
  Strip strip(2, 1, 0x00FFFFFF);
  for (const char* text : {"a", "b", "c"}) ASSERT_NE(cache.Keep(text, 0u, strip.rows, Point{}), nullptr);
  ASSERT_NE(cache.Find("a", 0u), nullptr);  // now "b" is the oldest
  ASSERT_NE(cache.Keep("d", 0u, strip.rows, Point{}), nullptr);

  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_EQ(cache.Find("b", 0u), nullptr);
  for (const char* text : {"a", "c", "d"}) EXPECT_NE(cache.Find(text, 0u), nullptr) << text;
}

TEST(CoverageCacheTest, WhatIsKeptIsBounded) {
  CoverageCache cache(2, 10);
  Strip wide(11, 1, 0x00FFFFFF);
  Strip fits(10, 1, 0x00FFFFFF);
  EXPECT_FALSE(cache.Fits(11));
  EXPECT_FALSE(cache.Fits(0));
  EXPECT_EQ(cache.Keep("wide", 0u, wide.rows, Point{}), nullptr);
  EXPECT_EQ(cache.Find("wide", 0u), nullptr);
  EXPECT_NE(cache.Keep("fits", 0u, fits.rows, Point{}), nullptr);

  for (int k = 0; k < 50; ++k) cache.Keep(std::to_string(k), 0u, fits.rows, Point{});
  EXPECT_EQ(cache.Size(), 2u);
  cache.Clear();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.Find("49", 0u), nullptr);
}

}  // namespace
}  // namespace qv
