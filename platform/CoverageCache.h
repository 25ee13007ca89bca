// The renderings of the texts drawn most recently, each in its colour and kept as a copy of its
// own, so that a text drawn again and again at other places is rendered by the system once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextCoverage.h"

namespace qv {

// A text's rendering (its coverage, or the system's drawing of it on black and on white), its
// first character's origin at `origin` inside it.
struct KeptCoverage {
  PixelRows rows;
  Point origin;
};

class CoverageCache {
 public:
  // Holds at most `capacity` texts, none wider than maxWidth pixels: the memory it takes is
  // bounded however long the program runs.
  CoverageCache(std::size_t capacity, int maxWidth) : capacity_(capacity), maxWidth_(maxWidth) {
    // Never moved once made: what Find and Keep return points into the entries.
    entries_.reserve(capacity);
  }

  // Whether a coverage this wide may be kept.
  bool Fits(int width) const { return width > 0 && width <= maxWidth_; }
  // The rendering kept for text in colour, null when none is; the one found becomes the most
  // recent.
  const KeptCoverage* Find(std::string_view text, std::uint32_t colour);
  // Keeps a copy of the rendering of text in colour in place of the least recently used one
  // when full; null (and nothing kept) for a rendering that does not fit.
  const KeptCoverage* Keep(std::string_view text, std::uint32_t colour, const PixelRows& coverage, Point origin);
  // Drops every rendering (the font changed).
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    std::uint32_t colour = 0;
    std::vector<std::uint32_t> pixels;
    KeptCoverage coverage;
    unsigned long long lastUse = 0;
  };
  Entry& Room();

  std::size_t capacity_;
  int maxWidth_;
  unsigned long long clock_ = 0;  // counts the finds and keeps, to order the entries by use
  std::vector<Entry> entries_;
};

}  // namespace qv
