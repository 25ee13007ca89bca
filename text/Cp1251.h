// Windows-1251 text helpers of our own: case folding without the C locale, and conversion to
// and from UTF-8 for tests and for qvtool's --utf8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Lower-case of one Windows-1251 byte: Latin A-Z, Cyrillic А-Я, Ё, and the other Cyrillic
// capitals of the code page; every other byte is returned unchanged.
constexpr unsigned char Cp1251LowerByte(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<unsigned char>(b + 32);  // А..Я
  switch (b) {
    case 0xA8:
      return 0xB8;  // Ё
    case 0x80:
      return 0x90;  // Ђ
    case 0x81:
      return 0x83;  // Ѓ
    case 0x8A:
      return 0x9A;  // Љ
    case 0x8C:
      return 0x9C;  // Њ
    case 0x8D:
      return 0x9D;  // Ќ
    case 0x8E:
      return 0x9E;  // Ћ
    case 0x8F:
      return 0x9F;  // Џ
    case 0xA1:
      return 0xA2;  // Ў
    case 0xA3:
      return 0xBC;  // Ј
    case 0xA5:
      return 0xB4;  // Ґ
    case 0xAA:
      return 0xBA;  // Є
    case 0xAF:
      return 0xBF;  // Ї
    case 0xB2:
      return 0xB3;  // І
    case 0xBD:
      return 0xBE;  // Ѕ
    default:
      return b;
  }
}

// The same for every byte at once, so that comparing texts costs a lookup a byte: the parser
// compares each weekday word of a list with every weekday name.
struct Cp1251LowerTable {
  unsigned char bytes[256];
  constexpr Cp1251LowerTable() : bytes() {
    for (int b = 0; b < 256; ++b) bytes[b] = Cp1251LowerByte(static_cast<unsigned char>(b));
  }
};
inline constexpr Cp1251LowerTable kCp1251Lower;

inline char Cp1251Lower(char c) { return static_cast<char>(kCp1251Lower.bytes[static_cast<unsigned char>(c)]); }
char Cp1251Upper(char c);

// Case-insensitive equality of two Windows-1251 texts.
inline bool Cp1251EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && Cp1251Lower(a[i]) != Cp1251Lower(b[i])) return false;
  }
  return true;
}

// The Windows-1251 byte of a Unicode character, '?' for one the code page lacks.
char Cp1251FromUnicode(std::uint32_t codePoint);

// UTF-8 to Windows-1251; characters the code page lacks become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view text);
// Windows-1251 as UTF-16 (every character of the code page lies in the basic plane); the byte
// that is no character of it becomes '?'.
std::u16string Cp1251ToUtf16(std::string_view text);

}  // namespace qv
