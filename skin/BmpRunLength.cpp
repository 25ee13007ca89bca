// Run-length expansion of BMP pixels. The block is a list of two-byte codes: a count and an
// index (a run), or 0 and an escape: 0 end of line, 1 end of picture, 2 a move by (dx, dy),
// 3..255 that many indices stored as they are, padded to a 16-bit boundary.
#include "skin/BmpRunLength.h"

namespace qv {

namespace {

class RowWriter {
 public:
  RowWriter(std::string& rows, int bits, int width, int height)
      : rows_(rows),
        bits_(bits),
        width_(width),
        height_(height),
        rowBytes_(((static_cast<std::size_t>(width) * bits + 31) / 32) * 4) {
    rows_.assign(rowBytes_ * static_cast<std::size_t>(height), '\0');
  }

  // Whether a run may be drawn: it must lie in a row of the picture. Pixels past the right edge
  // are dropped, as the system's loader drops them: encoders run on into the row's padding.
  bool InPicture() const { return y_ < height_; }
  void Put(unsigned index) {
    if (x_ >= width_) return;
    char& byte = rows_[rowBytes_ * static_cast<std::size_t>(y_) + (bits_ == 8 ? x_ : x_ / 2)];
    if (bits_ == 8)
      byte = static_cast<char>(index);
    else
      byte = static_cast<char>(static_cast<unsigned char>(byte) | (index & 15) << (x_ % 2 ? 0 : 4));
    ++x_;
  }
  bool NextLine() {
    if (y_ >= height_) return false;
    ++y_;
    x_ = 0;
    return true;
  }
  // A move right by dx (past the right edge: to it) and up, towards the later rows, by dy; it
  // must stay inside the picture's rows.
  bool Move(int dx, int dy) {
    if (dy >= height_ - y_) return false;
    x_ = dx > width_ - x_ ? width_ : x_ + dx;
    y_ += dy;
    return true;
  }

 private:
  std::string& rows_;
  int bits_, width_, height_;
  std::size_t rowBytes_;
  int x_ = 0, y_ = 0;
};

bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

bool ExpandRunLength(std::string_view data, int bits, int width, int height, std::string& rows, std::string* why) {
  if ((bits != 8 && bits != 4) || width <= 0 || height <= 0) return Fail(why, "run-length picture of a wrong depth");
  std::string out;
  RowWriter writer(out, bits, width, height);
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(data[at]); };
  // A colour byte of RLE4 holds two indices drawn in turn, high nibble first.
  auto index = [&](unsigned value, int k) { return bits == 8 ? value : (k % 2 ? value & 15 : value >> 4); };
  std::size_t at = 0;
  while (true) {
    if (at + 2 > data.size()) return Fail(why, "run-length data ends before its end-of-picture mark");
    const unsigned count = byte(at), value = byte(at + 1);
    at += 2;
    if (count != 0) {
      if (!writer.InPicture()) return Fail(why, "run-length run above the last row");
      for (unsigned k = 0; k < count; ++k) writer.Put(index(value, static_cast<int>(k)));
      continue;
    }
    if (value == 0) {
      if (!writer.NextLine()) return Fail(why, "run-length end of line past the last row");
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (at + 2 > data.size()) return Fail(why, "run-length data ends inside a move");
      if (!writer.Move(byte(at), byte(at + 1))) return Fail(why, "run-length move above the last row");
      at += 2;
    } else {
      const std::size_t stored = bits == 8 ? value : (value + 1) / 2;
      const std::size_t padded = (stored + 1) & ~static_cast<std::size_t>(1);
      if (at + stored > data.size()) return Fail(why, "run-length data ends inside a block of indices");
      if (!writer.InPicture()) return Fail(why, "run-length block of indices above the last row");
      for (unsigned k = 0; k < value; ++k) writer.Put(index(byte(at + (bits == 8 ? k : k / 2)), static_cast<int>(k)));
      at += padded;  // the pad byte may be missing at the very end; the next read checks
    }
  }
  rows = std::move(out);
  return true;
}

}  // namespace qv
