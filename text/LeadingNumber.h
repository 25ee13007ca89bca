// The leading-number rule for numbers in user files, skin descriptions and language files:
// leading blanks, an optional sign, decimal digits up to the first other character; nothing
// gives 0.
#pragma once

#include <string_view>

namespace qv {

// Overflow wraps as a 32-bit integer would; it never fails.
int LeadingNumber(std::string_view text);

}  // namespace qv
