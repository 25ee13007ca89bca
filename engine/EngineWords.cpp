// Building the engine's built-in words from the string table.
#include "engine/EngineWords.h"

#include "platform/StringSource.h"

namespace qv {

std::vector<Rule> ParseRulePairs(const std::string& text, int pairs) {
  std::vector<Rule> rules;
  size_t pos = 0;
  auto next = [&](bool last) {
    if (pos > text.size()) return std::string();
    size_t comma = last ? std::string::npos : text.find(',', pos);
    std::string piece = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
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
  std::string weekdays = strings.Load(27);
  for (int k = 0; k < 7; ++k) {
    std::string piece = weekdays.size() >= static_cast<size_t>(2 * k) ? weekdays.substr(2 * k, 2) : std::string();
    w.WeekdayNames[k] = piece;
    w.WeekdayParseNames[k] = piece;
  }
  std::string months = strings.Load(28);
  size_t pos = 0;
  for (int k = 0; k < 12; ++k) {
    size_t comma = k == 11 ? std::string::npos : months.find(',', pos);
    if (pos <= months.size()) w.MonthNames[k] = months.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    pos = comma == std::string::npos ? months.size() + 1 : comma + 1;
  }
  w.PluralRules = ParseRulePairs(strings.Load(29), 6);
  w.OrdinalRules = ParseRulePairs(strings.Load(30), 1);

  w.DescriptionMarker = strings.Load(33);
  w.YesterdayMarker = strings.Load(34);
  w.TodayMarker = strings.Load(35);
  w.TomorrowMarker = strings.Load(36);
  w.PeriodMarker = strings.Load(37);
  w.ColourMarker = strings.Load(38);
  w.SecondColourMarker = strings.Load(39);
  w.Yesterday = strings.Load(40);
  w.Today = strings.Load(41);
  w.Tomorrow = strings.Load(42);
  w.In = strings.Load(43);
  w.Anniversary = strings.Load(44);
  w.Days = strings.Load(45);
  w.DatesLabel = strings.Load(58);
  w.EventsLabel = strings.Load(59);
  w.OrthodoxEaster = strings.Load(74);
  return w;
}

}  // namespace qv
