// Windows-1251 text helpers of our own: case folding without the C locale, and conversion to
// and from UTF-8 for tests and for qvtool's --utf8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Lower-case of one Windows-1251 byte: Latin A-Z, Cyrillic А-Я, Ё, and the other Cyrillic
// capitals of the code page; every other byte is returned unchanged.
char Cp1251Lower(char c);
char Cp1251Upper(char c);

// Case-insensitive equality of two Windows-1251 texts.
bool Cp1251EqualNoCase(std::string_view a, std::string_view b);

// The Windows-1251 byte of a Unicode character, '?' for one the code page lacks.
char Cp1251FromUnicode(std::uint32_t codePoint);

// UTF-8 to Windows-1251; characters the code page lacks become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view text);

}  // namespace qv
