// The entry dialog's model: the kinds of entry and their fields, the line of a dates or events
// file they make, the fields read back from such a line, and the checks before it is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/DateRecord.h"
#include "engine/EngineWords.h"

namespace qv {

enum class EntryKind {
  PlannedEvent,   // a full date in an events file: its day, then yearly as an anniversary
  Yearly,         // day and month, with a year for the age or anniversary count
  Monthly,        // a day of every month
  Weekly,         // a weekday of every week, or of every week of one month
  RankedWeekday,  // the first..fourth or last weekday of every month or of one month
  DayAndWeekday,  // a day that falls on a weekday (Friday the 13th), of every month or of one
  Easter,         // Orthodox or Western Easter plus or minus days
};
inline constexpr int kEntryKindCount = 7;

// The fields of one entry. Which of them a kind reads is written beside each; the others are
// ignored when the line is made and zero when a line is read.
struct EntryFields {
  EntryKind kind = EntryKind::Yearly;
  std::string text;  // Windows-1251, links allowed as in the files; one line
  int day = 0;       // PlannedEvent, Yearly, Monthly, DayAndWeekday: 1..31
  int month = 0;     // PlannedEvent, Yearly: 1..12; Weekly, RankedWeekday, DayAndWeekday: 0 = every month
  int year = 0;      // PlannedEvent: the year; Yearly: 0 = none
  int weekday = 0;   // Weekly, RankedWeekday, DayAndWeekday: 1 = Sunday .. 7 = Saturday
  int week = 0;      // RankedWeekday: 1..4, 5 = the last
  EasterKind easter = EasterKind::Orthodox;  // Easter
  int easterOffset = 0;                      // Easter: days after (negative: before) Easter Sunday

  bool operator==(const EntryFields&) const = default;
};

// Why the fields make no line that the program would show.
enum class EntryProblem {
  None,
  EmptyText,        // nothing to show
  NoSuchDay,        // a day outside 1..31, or a day the month never has (31.02, 31.04)
  NoSuchMonth,      // a month outside 1..12
  NoSuchYear,       // a planned event's year outside 100..9999, or a year of no such date (29.02.2027)
  NoSuchWeekday,    // a weekday or rank outside its range
  OffsetTooLarge,   // an Easter offset beyond a year either way
  ReadDifferently,  // the line would be read back as other fields (a text the date part swallows)
};

// The fields with those the kind ignores set to their defaults.
EntryFields Normalised(const EntryFields& fields);

// The first problem of the fields; None when the line they make is one the program shows.
EntryProblem CheckEntry(const EntryFields& fields, const EngineWords& words);

// The line as it is stored (Windows-1251, without its line end): "15.03.1980 Иван", "Пн1 Отчёт",
// "Пасха+49 Троица". Only meaningful for fields that CheckEntry passes.
std::string EntryLine(const EntryFields& fields, const EngineWords& words);

// The fields of a file's line, read by the files' own parser; a full date in an events file is a
// planned event. Nothing for a comment, an ignored line or a date part no kind writes.
std::optional<EntryFields> ReadEntryLine(std::string_view line, const EngineWords& words, bool eventsFile);

// The kind a target file of the dates or events list is offered first.
inline bool KindBelongsToEvents(EntryKind kind) { return kind == EntryKind::PlannedEvent; }

// The string-table id of a problem's reason; 0 for None.
int EntryProblemText(EntryProblem problem);

}  // namespace qv
