// Test helpers for Windows-1251 text written readably in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qv::test {

// UTF-8 literal to Windows-1251 bytes: U("Сегодня").
std::string U(std::string_view utf8);
// Windows-1251 bytes to UTF-8, for failure messages.
std::string Show(std::string_view cp1251);

// The ways today's editors save a text file, for the tests that read and write them.
enum class Saved { Cp1251, Utf8, Utf8Bom, Utf16Le, Utf16Be };
// A UTF-8 text as a file saved that way, each LF of it written as lineEnd (a BOM first where
// the way has one).
std::string Encode(std::string_view utf8, Saved saved, std::string_view lineEnd = "\r\n");
const char* Name(Saved saved);
inline constexpr Saved kEverySaved[] = {Saved::Cp1251, Saved::Utf8, Saved::Utf8Bom, Saved::Utf16Le, Saved::Utf16Be};
inline constexpr const char* kEveryLineEnd[] = {"\r\n", "\n", "\r"};

}  // namespace qv::test
