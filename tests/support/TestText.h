// Test helpers for Windows-1251 text written readably in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qv::test {

// UTF-8 literal to Windows-1251 bytes: U("Сегодня").
std::string U(std::string_view utf8);
// Windows-1251 bytes to UTF-8, for failure messages.
std::string Show(std::string_view cp1251);

}  // namespace qv::test
