#include "tests/support/TestText.h"

#include "text/Cp1251.h"

namespace qv::test {

std::string U(std::string_view utf8) { return Utf8ToCp1251(utf8); }
std::string Show(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

}  // namespace qv::test
