// qvtool import: the entry lines that phone contacts (vCard) and calendars (iCalendar) make,
// printed, or added to a dates and an events file as the program adds them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/LanguageState.h"
#include "import/ImportSource.h"
#include "import/ImportTargets.h"
#include "resources/BuiltinStrings.h"
#include "text/FileText.h"
#include "tools/qvtool/Commands.h"
#include "tools/qvtool/DayArgument.h"
#include "tools/qvtool/ReportingFileSystem.h"

namespace qv::tool {
namespace {

// Turns phone and calendar files into entry lines in two passes. The first parses the sources one
// after another into a single shared result and reports on stderr what was refused. The second
// groups the lines by the file they go to, drops those already present, and prints or appends the
// rest. No target is touched before the last source has been parsed. The exit status is 2 for bad
// options, 1 when no source was readable or a target could not be written, and 0 otherwise.
struct ImportCommandOptions {
  ImportOptions import;
  std::string datesTarget, eventsTarget;
  bool dryRun = false;
  bool refuse = false;
  std::vector<std::string> sources;
};

// The format must hold exactly one %s, which what fills; a fixed message is therefore passed as
// what with a bare "%s". The result is the exit status, so a caller can return the call itself.
int Fail(Output& err, const char* format, const char* what) {
  err.Print("qvtool import: ");
  err.Printf(format, FromNative(what).c_str());
  err.Print("\n");
  return 2;
}

// Minutes the local clock is ahead of UTC at that moment, from the C library's time zone.
int LocalOffsetMinutes(long long utcSeconds) {
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
#ifdef _WIN32
  // A moment the library cannot convert counts as offset 0, that is, as UTC.
  if (localtime_s(&local, &t) != 0) return 0;
#else
  if (!localtime_r(&t, &local)) return 0;
#endif
  // The local clock's fields are read as if they were UTC, so their distance from the true moment
  // is the offset. For second 0 at five hours behind UTC the fields say 1969-12-31 19:00: -86400 +
  // 68400 = -18000 seconds, or -300 minutes. Taking the day number into the sum keeps this right
  // when the local date differs from the UTC one.
  const long long days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  const long long asUtc = days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return static_cast<int>((asUtc - utcSeconds) / 60);
}

int ReadOptions(const Arguments& a, ImportCommandOptions& o, Output& err) {
  o.import.today = LocalToday();
  if (const std::string* v = a.Value("--date")) {
    if (!ParseDay(v->c_str(), o.import.today))
      return Fail(err, "'%s' is not a date YYYY-MM-DD of the years 0100 to 9999", v->c_str());
  }
  if (const std::string* v = a.Value("--expand")) {
    if (!ParseDays(v->c_str(), o.import.horizonDays))
      return Fail(err, "'%s' is not a number of days from 1 to 36500", v->c_str());
    o.import.expand = true;
  }
  if (const std::string* v = a.Value("--to")) {
    if (v->empty()) return Fail(err, "%s needs a file", "--to");
    o.datesTarget = *v;
  }
  if (const std::string* v = a.Value("--events-to")) {
    if (v->empty()) return Fail(err, "%s needs a file", "--events-to");
    o.eventsTarget = *v;
  }
  o.refuse = a.Has("--refuse");
  o.import.keepYears = a.Has("--keep-years");
  o.dryRun = a.Has("--dry-run");
  o.sources = a.operands;
  if (o.import.expand && o.refuse) return Fail(err, "%s", "--expand and --refuse exclude each other");
  // Tested only after --date had its chance to replace the clock's day, so a clock outside the
  // range does not stop a run that names its date.
  if (!o.import.today.IsValid()) return Fail(err, "%s", "today's date is outside the years 100 to 9999");
  if (o.sources.empty()) return Fail(err, "%s", "no SOURCE given: usage: qvtool import [options] SOURCE...");
  // Handed over as a function, not a number, because the offset depends on the moment: summer time
  // changes it within a year.
  o.import.userOffsetMinutes = LocalOffsetMinutes;
  return 0;
}

const char* ReasonText(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::NoName:
      return "the card has no name (FN, N or ORG)";
    case RefusalReason::UnreadableDate:
      return "the date is in no form read";
    case RefusalReason::TextDate:
      return "the date is written as text";
    case RefusalReason::NoStart:
      return "the event has no readable start (DTSTART)";
    case RefusalReason::UnknownTimeZone:
      return "the time zone is not described in the file";
    case RefusalReason::NoText:
      return "the event has no title (SUMMARY)";
    case RefusalReason::BadRule:
      return "the repeat rule cannot be read or has parts no entry says";
    case RefusalReason::RuleNotSayable:
      return "no entry line says this repeat rule (--expand DAYS gives its days)";
    case RefusalReason::SubDailyRule:
      return "the event repeats within a day";
    case RefusalReason::BadEntry:
      return "X-QV-ENTRY is no entry line";
    case RefusalReason::Unterminated:
      return "the card or event has no END";
    case RefusalReason::UnreadableSource:
      return "the file cannot be read";
  }
  // Reached only by a value with no case above. The switch has no default, so a compiler can warn
  // when a new reason lacks its text.
  return "refused";
}

// The file each line goes to; empty: printed.
const std::string& TargetOf(const ImportCommandOptions& o, ImportTarget target) {
  // Events fall back to the dates file, but dates never go to the events file: with --events-to
  // alone, dates are printed.
  if (target == ImportTarget::Events && !o.eventsTarget.empty()) return o.eventsTarget;
  if (target == ImportTarget::Events && !o.datesTarget.empty() && o.eventsTarget.empty()) return o.datesTarget;
  // Static because the function returns a reference, which a plain local would leave dangling.
  static const std::string none;
  return target == ImportTarget::Dates ? o.datesTarget : none;
}

}  // namespace

int RunImport(const Arguments& arguments, Console& console) {
  ImportCommandOptions o;
  if (const int failed = ReadOptions(arguments, o, console.err)) return failed;

  ReportingFileSystem reader(console.err, "qvtool import", "nothing is imported from it");
  BuiltinStringSource strings;
  const LanguageState language = BuiltInLanguage(strings);

  ImportResult result;
  int readable = 0;
  for (const std::string& source : o.sources) {
    std::string bytes;
    if (!reader.ReadFile(source, bytes)) continue;
    // The result grows across sources, so this mark separates the refusals of this one: with 3
    // before and 5 after, entries 3 and 4 are reported under its name.
    const size_t refusedBefore = result.refused.size();
    if (!ImportSource(bytes, language.Words, o.import, result)) {
      console.err.Printf("qvtool import: '%s' is neither a vCard nor an iCalendar file\n", FromNative(source).c_str());
      continue;
    }
    // Counts recognised sources even when they gave no line, so an empty calendar is not a
    // failure.
    ++readable;
    for (size_t k = refusedBefore; k < result.refused.size(); ++k) {
      const ImportRefusal& r = result.refused[k];
      console.err.Printf("qvtool import: %s:%d: ", FromNative(source).c_str(), r.line);
      if (!r.what.empty()) {
        console.err.Print(r.what);
        console.err.Print(": ");
      }
      console.err.Printf("%s", ReasonText(r.reason));
      if (!r.detail.empty()) console.err.Printf(" ('%s')", r.detail.c_str());
      console.err.Print("\n");
    }
  }
  if (readable == 0) {
    console.err.Printf("qvtool import: nothing could be read\n");
    return 1;
  }

  // Each target gets its lines in one write; a line it holds already, or one an earlier source
  // gave, is counted and left out.
  NativeFileSystem files;
  int added = 0, held = 0, failedFiles = 0;
  // Distinct targets in order of first use; the empty name is a group too, the printed lines.
  // Options naming the same file twice give one group and so one write.
  std::vector<std::string> targets;
  for (const ImportLine& line : result.lines) {
    const std::string& target = TargetOf(o, line.target);
    if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
  }
  for (const std::string& target : targets) {
    std::vector<std::string> lines;
    for (const ImportLine& line : result.lines) {
      if (TargetOf(o, line.target) == target) lines.push_back(line.line);
    }
    std::string text;
    if (!target.empty()) {
      std::string bytes;
      // A target that cannot be read, such as one not created yet, counts as empty and is not
      // reported here.
      if (files.ReadFile(target, bytes)) text = FileText(bytes);
    }
    const std::vector<bool> present = AlreadyHeld(text, lines, language.Words);
    std::vector<std::string> fresh;
    for (size_t k = 0; k < lines.size(); ++k) {
      if (present[k])
        ++held;
      else
        fresh.push_back(lines[k]);
    }
    // A dry run parts from a real one only here, after the comparison with the target, so it
    // leaves out the lines the target holds.
    if (target.empty() || o.dryRun) {
      for (const std::string& line : fresh) {
        console.out.Print(line);
        console.out.Print("\n");
      }
      added += static_cast<int>(fresh.size());
      continue;
    }
    int count = 0;
    if (!AppendEntryLines(target, fresh, language.Words, files, count)) {
      console.err.Printf("qvtool import: '%s' could not be written; it is as it was\n", FromNative(target).c_str());
      ++failedFiles;
      // The remaining targets are still tried; the failure shows in the exit status at the end.
      continue;
    }
    added += count;
  }
  // Goes to stderr so that stdout carries nothing but entry lines. Refusals are counted here but
  // leave the exit status alone.
  console.err.Printf("qvtool import: %d %s, %d already present, %d past events skipped, %d refused\n", added,
                     o.dryRun || (o.datesTarget.empty() && o.eventsTarget.empty()) ? "lines to add" : "lines added",
                     held, result.pastEvents, static_cast<int>(result.refused.size()));
  return failedFiles > 0 ? 1 : 0;
}

}  // namespace qv::tool
