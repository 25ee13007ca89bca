// One parsed entry line of a dates or events file: its date rule (the date fields as written,
// an Easter rule when the line has one) and the entry text.
#pragma once

#include <string>

namespace qv {

enum class EasterKind { None, Orthodox, Western };

// Everything matching reads of an entry: two entries of the same rule fall on the same days.
struct DateRule {
  int day = 0;      // 1..31; 0 = none (larger values are kept and never match)
  int weekday = 0;  // 1 = Sunday .. 7 = Saturday; 0 = none
  int week = 0;     // 1..4 that occurrence of the weekday in the month, 5 the last; 0 = none
  int month = 0;    // 1..12; 0 = none
  int year = 0;     // as written: two digits are the years 0..99; 0 = none
  EasterKind easter = EasterKind::None;
  int easterOffset = 0;  // days from Easter Sunday
  bool operator==(const DateRule&) const = default;
};

struct DateRecord : DateRule {
  std::string text;  // the entry text, link markup included
  int source = 0;    // start offset of the line in the merged text
};

}  // namespace qv
