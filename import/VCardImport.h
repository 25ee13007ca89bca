// vCard 2.1, 3.0 and 4.0 files as entry lines: each card's birthday, anniversaries and
// labelled dates become yearly lines with the card's name.
#pragma once

#include <string_view>

#include "import/ImportItems.h"

namespace qv {

// The date of a BDAY-like value: a year (0 when the value has none) and a valid month and day.
struct CardDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// 19800315, 1980-03-15, 1980-03-15T00:00:00Z, --0315, --03-15; the year 1604 some phones write
// for "no year" is none. False for anything else, or a day that no year or that year has.
bool ParseCardDate(std::string_view value, CardDate& out);

// Every card of the file: lines appended to result.lines (for the dates file), refusals to
// result.refused.
void ImportVCards(std::string_view bytes, const ImportOptions& options, ImportResult& result);

}  // namespace qv
