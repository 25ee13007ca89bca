// Building the engine's built-in words from the string table.
#include "engine/EngineWords.h"

#include "platform/StringSource.h"
#include "resources/StringIds.h"

namespace qv {

// Cuts the text at commas from left to right, taking a pattern and then a word for each pair. The
// very last word is not cut, so it may hold commas itself: "a,b,c,d,e" read as 2 pairs gives (a,
// b) and (c, "d,e"). The list has exactly the requested number of pairs even when the text runs
// out early.
std::vector<Rule> ParseRulePairs(const std::string& text, int pairs) {
  std::vector<Rule> rules;
  size_t pos = 0;
  auto next = [&](bool last) {
    if (pos > text.size()) return std::string();
    size_t comma = last ? std::string::npos : text.find(',', pos);
    std::string piece = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    // One past the size means used up, while a position equal to the size still stands for an
    // empty piece after a trailing comma.
    pos = comma == std::string::npos ? text.size() + 1 : comma + 1;
    return piece;
  };
  for (int k = 0; k < pairs; ++k) {
    Rule r;
    r.pattern = next(false);
    r.word = next(k == pairs - 1);
    rules.push_back(r);
  }
  return rules;
}

EngineWords BuildEngineWords(const StringSource& strings) {
  EngineWords w;
  std::string weekdays = strings.Load(kStringWeekdayAbbreviations);
  for (int k = 0; k < 7; ++k) {
    // Names are fixed slices of two chars, with no separators. The size check matters because
    // substr throws when its start lies beyond the end.
    std::string piece = weekdays.size() >= static_cast<size_t>(2 * k) ? weekdays.substr(2 * k, 2) : std::string();
    w.WeekdayNames[k] = piece;
    w.WeekdayParseNames[k] = piece;
  }
  std::string months = strings.Load(kStringMonthsGenitive);
  size_t pos = 0;
  for (int k = 0; k < 12; ++k) {
    size_t comma = k == 11 ? std::string::npos : months.find(',', pos);
    // Once the commas run out, the remaining months keep their empty names.
    if (pos <= months.size())
      w.MonthNames[k] = months.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    pos = comma == std::string::npos ? months.size() + 1 : comma + 1;
  }
  w.PluralRules = ParseRulePairs(strings.Load(kStringPluralRules), 6);
  w.OrdinalRules = ParseRulePairs(strings.Load(kStringOrdinalRules), 1);

  w.DescriptionMarker = strings.Load(kStringDescriptionMarker);
  w.YesterdayMarker = strings.Load(kStringYesterdayMarker);
  w.TodayMarker = strings.Load(kStringTodayMarker);
  w.TomorrowMarker = strings.Load(kStringTomorrowMarker);
  w.PeriodMarker = strings.Load(kStringPeriodMarker);
  w.ColourMarker = strings.Load(kStringColourMarker);
  w.SecondColourMarker = strings.Load(kStringSecondColourMarker);
  w.Yesterday = strings.Load(kStringYesterday);
  w.Today = strings.Load(kStringToday);
  w.Tomorrow = strings.Load(kStringTomorrow);
  w.In = strings.Load(kStringIn);
  w.Anniversary = strings.Load(kStringAnniversary);
  w.Days = strings.Load(kStringDays);
  w.DatesLabel = strings.Load(kStringDatesLabel);
  w.EventsLabel = strings.Load(kStringEventsLabel);
  w.OrthodoxEaster = strings.Load(kStringOrthodoxEaster);
  // WesternEaster is not loaded, so it keeps the default from its declaration.
  return w;
}

}  // namespace qv
