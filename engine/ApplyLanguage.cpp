// The start-up replacements of a language file, in the order the program applies them.
#include "engine/ApplyLanguage.h"

namespace qv {
namespace {

// Menu keys and the entries they caption: commands, or the skin submenu by position.
struct MenuKey {
  int key;
  MenuTextChange::Target target;
  int id;
};
constexpr MenuKey kMenuKeys[] = {
    {1001, MenuTextChange::Target::Command, 1007},   // Settings...
    {1002, MenuTextChange::Target::Position, 3},     // the skin submenu keeps its items
    {1003, MenuTextChange::Target::Command, 1001},   // About...
    {1004, MenuTextChange::Target::Command, 1002},   // Hide
    {1005, MenuTextChange::Target::Command, 1003},   // Exit
    {1006, MenuTextChange::Target::Command, 1004},   // Help
    {1007, MenuTextChange::Target::Command, 1012},   // Import...
    {1011, MenuTextChange::Target::Command, 1008},   // the built-in skin
    {1012, MenuTextChange::Target::Command, 10009},  // Choose...
};

// Keys are four digits: a sequence cannot run past the last of them.
constexpr int kLastKey = 9999;

void Replace(const TextTable& table, int key, std::string& target) {
  std::string text;
  if (table.FindText(key, text)) target = text;
}

}  // namespace

void ReadRuleSequence(const TextTable& table, int firstKey, std::vector<Rule>& rules) {
  std::string value;
  if (!table.FindText(firstKey, value)) return;
  for (int key = firstKey; key <= kLastKey && table.FindText(key, value); ++key) {
    size_t comma = value.find(',');
    if (comma == std::string::npos) continue;
    if (key == firstKey) rules.clear();
    rules.push_back(Rule{value.substr(0, comma), value.substr(comma + 1)});
  }
}

void ApplyLanguage(const TextTable& table, LanguageTargets t) {
  t.menuTexts.clear();
  for (const MenuKey& m : kMenuKeys) {
    std::string text;
    if (table.FindText(m.key, text)) t.menuTexts.push_back(MenuTextChange{m.target, m.id, text});
  }

  EngineWords& w = t.words;
  for (int i = 0; i < 12; ++i) Replace(table, 6001 + i, w.MonthNames[i]);
  for (int i = 0; i < 7; ++i) Replace(table, 6101 + i, w.WeekdayNames[i]);
  for (int i = 0; i < 7; ++i) Replace(table, 6201 + i, w.WeekdayParseNames[i]);

  Replace(table, 3001, w.Yesterday);
  Replace(table, 3002, w.Today);
  Replace(table, 3003, w.Tomorrow);
  Replace(table, 3004, w.In);
  Replace(table, 3005, w.Anniversary);
  Replace(table, 3006, w.Days);

  Replace(table, 2901, w.DescriptionMarker);
  Replace(table, 2902, w.YesterdayMarker);
  Replace(table, 2903, w.TodayMarker);
  Replace(table, 2904, w.TomorrowMarker);
  Replace(table, 2905, w.PeriodMarker);
  Replace(table, 2906, w.ColourMarker);
  Replace(table, 2907, w.SecondColourMarker);

  Replace(table, 5011, w.DatesLabel);
  Replace(table, 5012, w.EventsLabel);

  table.FindNumber(6300, t.dateOrder, 0, 0);
  Replace(table, 7300, w.OrthodoxEaster);
  table.FindNumber(1100, t.characterSet, 0, 0);

  ReadRuleSequence(table, 3100, w.PluralRules);
  ReadRuleSequence(table, 3200, w.OrdinalRules);
}

}  // namespace qv
