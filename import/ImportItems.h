// What an import makes of a source file: the entry lines to add, each for the dates or the
// events file, and the parts of the source that were refused, each with its reason.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/CalendarDate.h"

namespace qv {

enum class ImportTarget { Dates, Events };

struct ImportLine {
  ImportTarget target = ImportTarget::Dates;
  std::string line;  // an entry line as the files hold it, Windows-1251, without a line end
};

enum class RefusalReason {
  NoName,            // a card without FN, N and ORG
  UnreadableDate,    // a date value in none of the forms read
  TextDate,          // VALUE=text: a date written as words
  NoStart,           // an event without a readable DTSTART
  UnknownTimeZone,   // a TZID that the file does not describe
  NoText,            // an event without a SUMMARY
  BadRule,           // an RRULE that cannot be read
  RuleNotSayable,    // a rule that no entry line says exactly, and expanding was not asked for
  SubDailyRule,      // hourly and finer rules, or rule parts that give times within a day
  BadEntry,          // an X-QV-ENTRY value that is no entry line
  Unterminated,      // a BEGIN:VCARD or BEGIN:VEVENT without its END
  UnreadableSource,  // a source file that cannot be read, or is neither kind
};

struct ImportRefusal {
  std::string what;  // the card's name or the event's summary, Windows-1251; may be empty
  int line = 0;      // of the source where the card or event starts
  RefusalReason reason = RefusalReason::UnreadableDate;
  std::string detail;  // the value that was refused, as written (ASCII in practice)
};

// How the user wants the import made.
struct ImportOptions {
  CalendarDate today;
  bool keepYears = false;  // yearly events keep the year they started in (and show its count)
  bool expand = false;     // rules no line says: one dated line per occurrence, else refused
  int horizonDays = 365;   // how far ahead an expansion goes, from today
  // The text of a wedding anniversary's line after the name, Windows-1251.
  std::string anniversaryLabel = "\xE3\xEE\xE4\xEE\xE2\xF9\xE8\xED\xE0 \xF1\xE2\xE0\xE4\xFC\xE1\xFB";
  // Minutes the user's clock is ahead of UTC at a moment given in seconds since 1970 (UTC);
  // none: the user's clock is UTC.
  std::function<int(long long)> userOffsetMinutes;
};

struct ImportResult {
  std::vector<ImportLine> lines;
  std::vector<ImportRefusal> refused;
  int pastEvents = 0;  // single events before today, skipped
  int items = 0;       // cards or events read
};

}  // namespace qv
