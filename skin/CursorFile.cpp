// Cursor file check: the directory of a static cursor and the chunk list of an animated one
// must lie inside the file.
#include "skin/CursorFile.h"

#include <cstdint>

namespace qv {

namespace {

std::uint32_t U16(std::string_view s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
std::uint32_t U32(std::string_view s, std::size_t at) { return U16(s, at) | U16(s, at + 2) << 16; }

bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

bool CheckCursorFile(std::string_view file, bool& animated, std::string* why) {
  if (file.size() >= 12 && file.substr(0, 4) == "RIFF" && file.substr(8, 4) == "ACON") {
    // Chunks follow the form type; the header chunk "anih" must be among them.
    std::size_t at = 12;
    bool header = false;
    while (at + 8 <= file.size()) {
      const std::uint64_t size = U32(file, at + 4);
      if (file.substr(at, 4) == "anih") header = true;
      const std::uint64_t next = at + 8 + size + (size & 1);
      if (file.substr(at, 4) == "LIST" && size >= 4) {
        at += 12;  // descend into the list ("fram" holds the frames)
        continue;
      }
      if (next > file.size() + 1) return Fail(why, "animated cursor chunk runs past the end of the file");
      at = static_cast<std::size_t>(next);
    }
    if (!header) return Fail(why, "animated cursor without its 'anih' header");
    animated = true;
    return true;
  }
  if (file.size() < 6 + 16) return Fail(why, "file too short for a cursor");
  const std::uint32_t reserved = U16(file, 0), type = U16(file, 2), count = U16(file, 4);
  if (reserved != 0 || (type != 1 && type != 2)) return Fail(why, "not a cursor file");
  if (count == 0) return Fail(why, "cursor file without images");
  if (file.size() < 6 + 16ull * count) return Fail(why, "cursor directory runs past the end of the file");
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t bytes = U32(file, 6 + 16 * i + 8), offset = U32(file, 6 + 16 * i + 12);
    if (bytes < 40 || offset < 6 + 16ull * count || offset + bytes > file.size())
      return Fail(why, "cursor image lies outside the file");
  }
  animated = false;
  return true;
}

}  // namespace qv
