// The line an entry makes and the fields a line holds, both through the files' own grammar: a
// line is checked by reading it back with the parser the panes use.
#include "windows/entry/EntryForm.h"

#include "engine/CalendarDate.h"
#include "engine/DateFile.h"
#include "resources/StringIds.h"

namespace qv {
namespace {

// A year that has every day, so that 29.02 counts as a day February has.
constexpr int kLeapYear = 2000;
// Offsets from -366 to 366 pass, both ends included.
constexpr int kMaxEasterOffset = 366;

void AppendTwoDigits(std::string& out, int n) {
  if (n < 10) out += '0';
  out += std::to_string(n);
}

bool DayOfSomeMonth(int day) { return day >= 1 && day <= 31; }

// The day exists in the month (of some year when year is 0).
bool DayOfMonth(int day, int month, int year) {
  return day >= 1 && day <= CalendarDate::DaysInMonth(year != 0 ? year : kLeapYear, month);
}

// Checks only the fields the kind uses and returns the first problem. The month is tested before
// the day wherever the day's limit depends on it, so DaysInMonth is asked only about months 1 to
// 12.
EntryProblem CheckDate(const EntryFields& f) {
  switch (f.kind) {
    case EntryKind::PlannedEvent:
    case EntryKind::Yearly:
      if (f.month < 1 || f.month > 12) return EntryProblem::NoSuchMonth;
      if (!DayOfMonth(f.day, f.month, 0)) return EntryProblem::NoSuchDay;
      // The day was tested against a leap year above, so 29.02 passes there; with year 2027 it
      // fails here and is reported as a wrong year. A yearly entry with year 0 has no year to
      // test, while a planned event must always have one.
      if (f.kind == EntryKind::PlannedEvent || f.year != 0) {
        if (!CalendarDate::FromYmd(f.year, f.month, f.day).IsValid()) return EntryProblem::NoSuchYear;
      }
      return EntryProblem::None;
    case EntryKind::Monthly:
      return DayOfSomeMonth(f.day) ? EntryProblem::None : EntryProblem::NoSuchDay;
    case EntryKind::Weekly:
    case EntryKind::RankedWeekday:
    case EntryKind::DayAndWeekday:
      if (f.weekday < 1 || f.weekday > 7) return EntryProblem::NoSuchWeekday;
      if (f.kind == EntryKind::RankedWeekday && (f.week < 1 || f.week > 5)) return EntryProblem::NoSuchWeekday;
      if (f.month < 0 || f.month > 12) return EntryProblem::NoSuchMonth;
      if (f.kind == EntryKind::DayAndWeekday) {
        // With month 0 any day from 1 to 31 will do, since some month has it; with month 4 a day
        // of 31 is refused.
        if (f.month == 0 ? !DayOfSomeMonth(f.day) : !DayOfMonth(f.day, f.month, 0)) return EntryProblem::NoSuchDay;
      }
      return EntryProblem::None;
    case EntryKind::Easter:
      if (f.easterOffset < -kMaxEasterOffset || f.easterOffset > kMaxEasterOffset) {
        return EntryProblem::OffsetTooLarge;
      }
      return EntryProblem::None;
  }
  return EntryProblem::None;
}

// The text as a line holds it: one line, without the blanks the parser would skip.
bool TextFitsALine(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) return false;
  // Text made of blanks alone counts as empty.
  return text.find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

// Starts from default fields and copies only what the kind uses. CheckEntry needs this because the
// dialog fills every field whatever the kind, and a leftover weekday on a yearly entry would
// otherwise make the comparison fail.
EntryFields Normalised(const EntryFields& f) {
  EntryFields n;
  n.kind = f.kind;
  n.text = f.text;
  switch (f.kind) {
    case EntryKind::PlannedEvent:
    case EntryKind::Yearly:
      n.day = f.day;
      n.month = f.month;
      n.year = f.year;
      break;
    case EntryKind::Monthly:
      n.day = f.day;
      break;
    case EntryKind::DayAndWeekday:
      n.day = f.day;
      [[fallthrough]];
    case EntryKind::Weekly:
    case EntryKind::RankedWeekday:
      n.weekday = f.weekday;
      n.month = f.month;
      if (f.kind == EntryKind::RankedWeekday) n.week = f.week;
      break;
    case EntryKind::Easter:
      n.easter = f.easter;
      n.easterOffset = f.easterOffset;
      break;
  }
  return n;
}

std::string EntryLine(const EntryFields& f, const EngineWords& words) {
  std::string line;
  // Weekdays count from 1 and the names from 0. A value outside 1 to 7 gives an empty name instead
  // of an index out of range, as kinds without a weekday may carry 0.
  const std::string weekday = f.weekday >= 1 && f.weekday <= 7 ? words.WeekdayParseNames[f.weekday - 1] : "";
  switch (f.kind) {
    case EntryKind::PlannedEvent:
    case EntryKind::Yearly:
      AppendTwoDigits(line, f.day);
      line += '.';
      AppendTwoDigits(line, f.month);
      // A yearly entry for 5 March gives "05.03", and with the year 1980 "05.03.1980".
      if (f.kind == EntryKind::PlannedEvent || f.year != 0) line += '.' + std::to_string(f.year);
      break;
    case EntryKind::Monthly:
      line += std::to_string(f.day);
      break;
    case EntryKind::Weekly:
    case EntryKind::RankedWeekday:
    case EntryKind::DayAndWeekday:
      // The day goes before the weekday name and the rank after it, so the two numbers can be told
      // apart: 13 and a name is a day, a name and 1 is a rank. Neither is padded, unlike the
      // month.
      if (f.kind == EntryKind::DayAndWeekday) line += std::to_string(f.day);
      line += weekday;
      if (f.kind == EntryKind::RankedWeekday) line += std::to_string(f.week);
      if (f.month != 0) {
        line += '.';
        AppendTwoDigits(line, f.month);
      }
      break;
    case EntryKind::Easter:
      line += f.easter == EasterKind::Western ? words.WesternEaster : words.OrthodoxEaster;
      // std::to_string writes the minus sign but no plus, so 49 needs one added and -2 does not. A
      // zero offset leaves the bare name.
      if (f.easterOffset > 0) line += '+';
      if (f.easterOffset != 0) line += std::to_string(f.easterOffset);
      break;
  }
  line += ' ';
  line += f.text;
  return line;
}

// Parses the line, then finds the one kind whose fields match the parts present. A combination
// that no kind can write gives nothing, so a line is not opened with some of its parts dropped.
std::optional<EntryFields> ReadEntryLine(std::string_view line, const EngineWords& words, bool eventsFile) {
  DateRecord r;
  if (!ParseEntry(line, words, r)) return std::nullopt;
  // Numbers no field holds: such a line is edited in the file itself.
  if (r.day > 31 || r.month > 12 || r.week > 5) return std::nullopt;
  EntryFields f;
  f.text = r.text;
  // Easter is settled first and returns at once, leaving the day, month and other date fields at
  // zero as Normalised does.
  if (r.easter != EasterKind::None) {
    f.kind = EntryKind::Easter;
    f.easter = r.easter;
    f.easterOffset = r.easterOffset;
    return f;
  }
  f.day = r.day;
  f.month = r.month;
  f.year = r.year;
  f.weekday = r.weekday;
  f.week = r.week;
  if (r.weekday == 0) {
    if (r.week != 0) return std::nullopt;
    if (r.day != 0 && r.month != 0) {
      // The same full date becomes a planned event when read from an events file and a yearly
      // entry with a year when read from a dates file.
      f.kind = eventsFile && r.year != 0 ? EntryKind::PlannedEvent : EntryKind::Yearly;
      return f;
    }
    if (r.day != 0 && r.year == 0) {
      f.kind = EntryKind::Monthly;
      return f;
    }
    return std::nullopt;
  }
  if (r.year != 0) return std::nullopt;
  if (r.day != 0) {
    if (r.week != 0) return std::nullopt;
    f.kind = EntryKind::DayAndWeekday;
  } else {
    // A weekday without a day is ranked if it has a week number and weekly otherwise; the month
    // may be 0 in both.
    f.kind = r.week != 0 ? EntryKind::RankedWeekday : EntryKind::Weekly;
  }
  return f;
}

// The cheap checks come first so that the user gets a precise reason. Reading the line back can
// only say that something differs, so it is left for last.
EntryProblem CheckEntry(const EntryFields& f, const EngineWords& words) {
  if (!TextFitsALine(f.text)) return EntryProblem::EmptyText;
  if (const EntryProblem p = CheckDate(f); p != EntryProblem::None) return p;
  // The parser is the judge: a text beginning with blanks, or a date part it reads otherwise,
  // would show as something else than the fields say.
  const std::optional<EntryFields> back = ReadEntryLine(EntryLine(f, words), words, f.kind == EntryKind::PlannedEvent);
  // The fields read back hold defaults wherever the kind has no use for them, so they are compared
  // with the normalised fields, not with f itself.
  if (!back || !(*back == Normalised(f))) return EntryProblem::ReadDifferently;
  return EntryProblem::None;
}

int EntryProblemText(EntryProblem problem) {
  switch (problem) {
    case EntryProblem::None:
      break;
    case EntryProblem::EmptyText:
      return kStringEntryEmptyText;
    case EntryProblem::NoSuchDay:
      return kStringEntryNoSuchDay;
    case EntryProblem::NoSuchMonth:
      return kStringEntryNoSuchMonth;
    case EntryProblem::NoSuchYear:
      return kStringEntryNoSuchYear;
    case EntryProblem::NoSuchWeekday:
      return kStringEntryNoSuchWeekday;
    case EntryProblem::OffsetTooLarge:
      return kStringEntryOffsetTooLarge;
    case EntryProblem::ReadDifferently:
      return kStringEntryReadDifferently;
  }
  return 0;
}

}  // namespace qv
