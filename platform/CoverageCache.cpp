// Keeping and finding the coverages of recent texts.
#include "platform/CoverageCache.h"

#include <algorithm>

namespace qv {

// Searches the entries one by one for an exact match of text and colour. The pointer returned
// stays good until Keep reuses that entry or Clear drops it.
const KeptCoverage* CoverageCache::Find(std::string_view text, std::uint32_t colour) {
  for (Entry& entry : entries_) {
    if (entry.colour != colour || entry.text != text) continue;
    entry.lastUse = ++clock_;
    return &entry.coverage;
  }
  return nullptr;
}

const KeptCoverage* CoverageCache::Keep(std::string_view text, std::uint32_t colour, const PixelRows& coverage,
                                        Point origin) {
  // A capacity of zero must stop here, because Room would otherwise dereference the minimum of an
  // empty range.
  if (capacity_ == 0 || !coverage.bits || coverage.height <= 0 || !Fits(coverage.width)) return nullptr;
  Entry& entry = Room();
  entry.text.assign(text);
  entry.colour = colour;
  // Copied row by row without the source's stride: the source is a strip drawn over by the next text.
  const auto width = static_cast<std::size_t>(coverage.width);
  entry.pixels.resize(width * static_cast<std::size_t>(coverage.height));
  for (int y = 0; y < coverage.height; ++y) {
    const std::uint32_t* row = coverage.bits + static_cast<std::ptrdiff_t>(y) * coverage.stride;
    std::copy(row, row + width, entry.pixels.begin() + static_cast<std::ptrdiff_t>(y * width));
  }
  // Set only after the resize, which may move the pixels; the copy is packed, so its stride equals
  // its width.
  entry.coverage =
      KeptCoverage{PixelRows{entry.pixels.data(), coverage.width, coverage.height, coverage.width}, origin};
  entry.lastUse = ++clock_;
  return &entry.coverage;
}

CoverageCache::Entry& CoverageCache::Room() {
  if (entries_.size() < capacity_) return entries_.emplace_back();
  // When full, the smallest lastUse gives way: of 7, 4 and 9, the entry with 4. It still holds its
  // old contents, which Keep overwrites field by field.
  return *std::min_element(entries_.begin(), entries_.end(),
                           [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
}

}  // namespace qv
