// Windows-1251 case folding and UTF-8 conversion.
#include "text/Cp1251.h"

#include <cstdint>

namespace qv {
namespace {

// Unicode code points of the bytes 0x80..0xFF (0 where the code page has no character).
constexpr uint16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201a, 0x0453, 0x201e, 0x2026, 0x2020, 0x2021, 0x20ac, 0x2030, 0x0409, 0x2039, 0x040a,
    0x040c, 0x040b, 0x040f, 0x0452, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203a, 0x045a, 0x045c, 0x045b, 0x045f, 0x00a0, 0x040e, 0x045e, 0x0408, 0x00a4, 0x0490, 0x00a6,
    0x00a7, 0x0401, 0x00a9, 0x0404, 0x00ab, 0x00ac, 0x00ad, 0x00ae, 0x0407, 0x00b0, 0x00b1, 0x0406, 0x0456,
    0x0491, 0x00b5, 0x00b6, 0x00b7, 0x0451, 0x2116, 0x0454, 0x00bb, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041a, 0x041b, 0x041c, 0x041d,
    0x041e, 0x041f, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042a,
    0x042b, 0x042c, 0x042d, 0x042e, 0x042f, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043a, 0x043b, 0x043c, 0x043d, 0x043e, 0x043f, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044a, 0x044b, 0x044c, 0x044d, 0x044e, 0x044f};

// Plain char may be signed, so without this cast the bytes 0x80..0xFF could turn negative and
// break both the range tests and the table indexes.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The code page's bytes for U+0400..U+045F, where nearly every non-ASCII character of a
// Russian text lies, found without a search ('?' where the code page has none).
struct CyrillicBytes {
  char bytes[0x60];
  constexpr CyrillicBytes() : bytes() {
    // Filled first, so that code points the page lacks, such as U+040D, keep '?' once the loop
    // below has written the others.
    for (char& b : bytes) b = '?';
    for (int k = 0; k < 128; ++k) {
      // Byte 0xC0, for example, has k = 0x40 and holds U+0410, so it lands at index 0x10. The zero
      // entry fails the range test and writes nothing.
      if (kUpperHalf[k] >= 0x0400 && kUpperHalf[k] < 0x0460)
        bytes[kUpperHalf[k] - 0x0400] = static_cast<char>(0x80 + k);
    }
  }
};
constexpr CyrillicBytes kCyrillic;

}  // namespace

// Latin and а..я are shifted by 32; the remaining letters have no common distance, so their
// capital is found by searching Cp1251Lower backwards.
char Cp1251Upper(char c) {
  unsigned char b = Byte(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b >= 0xE0) return static_cast<char>(b - 32);
  for (int u = 0x80; u < 0xC0; ++u) {
    // For ё (0xB8) the search stops at 0xA8. The u != b test skips bytes that fold to themselves,
    // and a byte that is no lower-case letter falls through unchanged.
    if (u != b && Byte(Cp1251Lower(static_cast<char>(u))) == b) return static_cast<char>(u);
  }
  return c;
}

char Cp1251FromUnicode(uint32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  if (cp >= 0x0400 && cp < 0x0460) return kCyrillic.bytes[cp - 0x0400];
  // Code point 0 has already returned above, so it cannot match the table's zero entry and come
  // back as 0x98.
  for (int k = 0; k < 128; ++k) {
    if (kUpperHalf[k] == cp) return static_cast<char>(0x80 + k);
  }
  return '?';
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  // Each pass of the loop consumes at least one byte and adds exactly one, so the output never
  // outgrows this.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = Byte(utf8[i]);
    uint32_t cp = 0;
    size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07, len = 4;
    } else {
      out.push_back('?');
      ++i;
      continue;
    }
    // A sequence cut off by the end gives a single '?' and ends the conversion; this also keeps
    // the loop below from reading past the view.
    if (i + len > utf8.size()) {
      out.push_back('?');
      break;
    }
    // Each further byte adds six bits: D0 B0 starts as 0x10 and becomes 0x10 << 6 | 0x30 = 0x430,
    // which is а.
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (Byte(utf8[i + k]) & 0x3F);
    i += len;
    out.push_back(Cp1251FromUnicode(cp));
  }
  return out;
}

namespace {

// The UTF-8 bytes of every Windows-1251 byte (at most three), worked out once.
struct Utf8Bytes {
  char bytes[256][3];
  unsigned char length[256];
  constexpr Utf8Bytes() : bytes(), length() {
    for (int b = 0; b < 256; ++b) {
      uint32_t cp = b < 0x80 ? static_cast<uint32_t>(b) : kUpperHalf[b - 0x80];
      // Only 0x98 has no character here; testing b as well lets the zero byte stay itself.
      if (cp == 0 && b != 0) cp = '?';
      if (cp < 0x80) {
        bytes[b][0] = static_cast<char>(cp);
        length[b] = 1;
      } else if (cp < 0x800) {
        bytes[b][0] = static_cast<char>(0xC0 | (cp >> 6));
        bytes[b][1] = static_cast<char>(0x80 | (cp & 0x3F));
        length[b] = 2;
      } else {
        // The euro sign, U+20AC, is split into 4, 12 and 6 bits and gives E2 82 AC.
        bytes[b][0] = static_cast<char>(0xE0 | (cp >> 12));
        bytes[b][1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[b][2] = static_cast<char>(0x80 | (cp & 0x3F));
        length[b] = 3;
      }
    }
  }
};
constexpr Utf8Bytes kUtf8;

}  // namespace

std::string Cp1251ToUtf8(std::string_view text) {
  // The exact size first, so that a long text is converted into one buffer of its own size.
  size_t size = 0;
  for (char c : text) size += kUtf8.length[Byte(c)];
  std::string out(size, '\0');
  char* to = out.data();
  for (char c : text) {
    const unsigned char b = Byte(c);
    if (b < 0x80) {
      *to++ = c;
      continue;
    }
    // Must write as many bytes as the first pass counted, since the pointer is not checked against
    // the end of the buffer.
    for (int k = 0; k < kUtf8.length[b]; ++k) *to++ = kUtf8.bytes[b][k];
  }
  return out;
}

std::u16string Cp1251ToUtf16(std::string_view text) {
  // One unit per byte, so an offset in the text is the same offset in the result.
  std::u16string out(text.size(), u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char b = Byte(text[i]);
    const char16_t unit = b < 0x80 ? b : static_cast<char16_t>(kUpperHalf[b - 0x80]);
    out[i] = unit == 0 && b != 0 ? u'?' : unit;
  }
  return out;
}

}  // namespace qv
