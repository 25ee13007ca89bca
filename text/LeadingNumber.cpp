/*
 * Reads an integer in one forward pass over the text, with no allocation and no error result.
 */
#include "text/LeadingNumber.h"

#include <cstdint>

namespace qv {

int LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    value = value * 10u + static_cast<uint32_t>(text[i++] - '0');
  // Unsigned arithmetic keeps the wraparound defined: 4294967297 gives 1.
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

}  // namespace qv
