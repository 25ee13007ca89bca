// The preview reads its line through a file port that holds only that line, so that it goes
// through exactly the reading and composing the panes' files go through.
#include "windows/entry/EntryPreview.h"

#include <vector>

#include "engine/DateFile.h"
#include "engine/MatchDate.h"
#include "engine/OneLineCompose.h"

namespace qv {
namespace {

// Longer than four years, so that 29 February and an Easter offset are found from any day.
constexpr int kSearchDays = 1500;
constexpr int kWindowDays = 60;

std::string ComposeOn(OneLineFile& file, const Settings& settings, const LanguageState& language, CalendarDate day) {
  std::vector<TodayEntry> todayEntries;
  return ComposeOneLine(MakeComposeContext(settings, language, file, day, todayEntries, false), settings.InformBefore);
}

}  // namespace

EntryPreview PreviewEntry(const std::string& line, const Settings& settings, const LanguageState& language,
                          CalendarDate today) {
  EntryPreview preview;
  OneLineFile file(line);
  preview.today = ComposeOn(file, settings, language, today);
  DateRecord record;
  if (!ParseEntry(line, language.Words, record)) return preview;
  // Searched in short windows from the day after tomorrow, whose yesterday is tomorrow: a yearly
  // date is looked for in the window's year and the next, so a 29 February (shown on the 28th
  // of a common year) is found only from a window that starts in the year it falls in.
  for (CalendarDate from = today.AddDays(2); from.IsValid() && today.DaysUntil(from) < kSearchDays;
       from = from.AddDays(kWindowDays + 1)) {
    Occurrence o;
    if (MatchDate(from, record, kWindowDays, MatchOptions{}, o)) {
      preview.next = from.AddDays(o.offset);
      preview.onNext = ComposeOn(file, settings, language, preview.next);
      break;
    }
  }
  return preview;
}

}  // namespace qv
