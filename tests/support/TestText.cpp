/*
 * Turns readable UTF-8 literals into the bytes a test needs, and back again for messages. Encode
 * first replaces the line ends while the text is still UTF-8, then converts the result once; for
 * UTF-16 it decodes to code points and writes them unit by unit after a BOM.
 */
#include "tests/support/TestText.h"

#include <cstdint>
#include <vector>

#include "text/Cp1251.h"

namespace qv::test {

std::string U(std::string_view utf8) { return Utf8ToCp1251(utf8); }
std::string Show(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

namespace {

// The code points of a well-formed UTF-8 literal.
std::vector<std::uint32_t> CodePoints(std::string_view utf8) {
  std::vector<std::uint32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone gives the length, with no check of the bytes after it: input cut off
    // inside a character would be read past its end.
    const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask strips the length bits: for D0 96, 0x7F >> 2 is 0x1F, leaving 0x10; the second byte
    // then makes 0x416.
    std::uint32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

void PutUnit(std::string& out, std::uint32_t unit, bool bigEndian) {
  const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

}  // namespace

std::string Encode(std::string_view utf8, Saved saved, std::string_view lineEnd) {
  std::string text;
  for (char c : utf8) {
    if (c == '\n')
      text += lineEnd;
    else
      text += c;
  }
  switch (saved) {
    case Saved::Cp1251:
      return U(text);
    case Saved::Utf8:
      return text;
    case Saved::Utf8Bom:
      return "\xEF\xBB\xBF" + text;
    case Saved::Utf16Le:
    case Saved::Utf16Be:
      break;
  }
  const bool bigEndian = saved == Saved::Utf16Be;
  std::string out;
  PutUnit(out, 0xFEFF, bigEndian);
  for (std::uint32_t cp : CodePoints(text)) {
    if (cp >= 0x10000) {
      // Code points beyond 16 bits take a surrogate pair: 0x1F600 becomes D83D DE00.
      PutUnit(out, 0xD800 + ((cp - 0x10000) >> 10), bigEndian);
      PutUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), bigEndian);
    } else {
      PutUnit(out, cp, bigEndian);
    }
  }
  return out;
}

const char* Name(Saved saved) {
  switch (saved) {
    case Saved::Cp1251:
      return "Windows-1251";
    case Saved::Utf8:
      return "UTF-8";
    case Saved::Utf8Bom:
      return "UTF-8 with BOM";
    case Saved::Utf16Le:
      return "UTF-16 LE";
    case Saved::Utf16Be:
      return "UTF-16 BE";
  }
  return "?";
}

}  // namespace qv::test
