// Cursor file check: the directory of a static cursor, its images, and the chunk list and
// frames of an animated one must lie inside the file and be what the system reads.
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

// One image of a cursor: a 40-byte information header of plain rows with its colour table,
// colour rows and mask rows inside the image's bytes. The system's loader reads such headers
// without checking them (a zero size or another header size can crash it), and refuses other
// compressions and PNG images.
bool CheckCursorImage(std::string_view image, std::string* why) {
  if (image.size() >= 8 && image.substr(0, 8) == "\x89PNG\r\n\x1a\n")
    return Fail(why, "cursor image stored as PNG, which the system does not take");
  if (image.size() < 40 || U32(image, 0) != 40) return Fail(why, "cursor image without a 40-byte information header");
  const std::int32_t width = static_cast<std::int32_t>(U32(image, 4));
  const std::int32_t height = static_cast<std::int32_t>(U32(image, 8));  // colour rows and mask rows
  const std::uint32_t bits = U16(image, 14), compression = U32(image, 16), used = U32(image, 32);
  if (width <= 0 || height <= 1 || width > 1024 || height > 2048) return Fail(why, "cursor image of a wrong size");
  if (compression != 0) return Fail(why, "compressed cursor image");
  if (bits > 32) return Fail(why, "cursor image of a wrong depth");
  const std::uint64_t colours = used != 0 ? used : bits <= 8 ? 1u << bits : 0;
  const std::uint64_t rows = static_cast<std::uint64_t>(height) / 2;
  const std::uint64_t colourRow = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  const std::uint64_t maskRow = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
  if (40 + 4 * colours + (colourRow + maskRow) * rows > image.size())
    return Fail(why, "cursor image runs past its bytes");
  return true;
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
      // Each frame is a whole static cursor or icon file.
      if (file.substr(at, 4) == "icon") {
        if (at + 8 + size > file.size()) return Fail(why, "animated cursor frame runs past the end of the file");
        bool frameAnimated = false;
        std::string frameWhy;
        if (!CheckCursorFile(file.substr(at + 8, size), frameAnimated, &frameWhy) || frameAnimated)
          return Fail(why, "animated cursor frame is no cursor");
      }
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
    if (!CheckCursorImage(file.substr(offset, bytes), why)) return false;
  }
  animated = false;
  return true;
}

}  // namespace qv
