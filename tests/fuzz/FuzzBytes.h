// A reader over a fuzz input: numbers and byte strings taken from the front, zeros once the
// input is used up, so that every input decodes to one well-defined run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::fuzz {

class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t U16() { return Byte() | Byte() << 8; }
  std::uint32_t U32() { return U16() | U16() << 16; }
  // A number in [0, bound), bound > 0.
  std::uint32_t Below(std::uint32_t bound) { return (bound <= 256 ? Byte() : bound <= 65536 ? U16() : U32()) % bound; }
  // At most n bytes.
  std::string Bytes(std::size_t n) {
    const std::size_t take = n < size_ - Taken() ? n : size_ - Taken();
    std::string out(reinterpret_cast<const char*>(data_ + at_), take);
    at_ += take;
    return out;
  }
  // A string of Below(limit) bytes.
  std::string Sized(std::uint32_t limit) { return Bytes(Below(limit)); }
  std::string Rest() { return Bytes(size_ - Taken()); }

 private:
  std::size_t Taken() const { return at_ < size_ ? at_ : size_; }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace qv::fuzz
