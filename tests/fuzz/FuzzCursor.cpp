// Fuzz harness: a cursor file (static or animated) as a skin names it, through the structural
// check the skin reader makes before the cursor is loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skin/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  bool animated = false;
  std::string why;
  const bool usable = qv::CheckCursorFile(file, animated, &why);
  // A refusal always says why; an accepted file is either kind, and says nothing.
  if (usable != why.empty()) __builtin_trap();
  if (usable && !animated) {
    // Every image of the directory lies inside the file, as the loader will read it.
    const auto u16 = [&](std::size_t at) { return static_cast<std::uint64_t>(data[at] | data[at + 1] << 8); };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    const std::size_t count = u16(4);
    for (std::size_t i = 0; i < count; ++i)
      if (u32(6 + 16 * i + 12) + u32(6 + 16 * i + 8) > size) __builtin_trap();
  }
  bool again = false;
  if (qv::CheckCursorFile(file, again, nullptr) != usable || (usable && again != animated)) __builtin_trap();
  return 0;
}
