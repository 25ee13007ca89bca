// The start-up replacements of a language file, in the order the program applies them.
#include "engine/ApplyLanguage.h"

#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

namespace qv {
namespace {

// Menu keys and the entries they caption: commands, or the skin submenu by position.
struct MenuKey {
  int key;
  MenuTextChange::Target target;
  int id;
};
constexpr MenuKey kMenuKeys[] = {
    {1001, MenuTextChange::Target::Command, IDM_SETTINGS},
    {1002, MenuTextChange::Target::Position, IDM_SKIN_SUBMENU_POSITION},  // the submenu keeps its items
    {1003, MenuTextChange::Target::Command, IDM_ABOUT},
    {1004, MenuTextChange::Target::Command, IDM_HIDE},
    {1005, MenuTextChange::Target::Command, IDM_EXIT},
    {1006, MenuTextChange::Target::Command, IDM_HELP},
    {1007, MenuTextChange::Target::Command, IDM_IMPORT},
    {1011, MenuTextChange::Target::Command, IDM_BUILT_IN_SKIN},
    {1012, MenuTextChange::Target::Command, IDM_CHOOSE_SKIN},
    {kKeyEntryAddMenu, MenuTextChange::Target::Command, IDM_ADD_ENTRY},
};

// Keys without a built-in text of their own: the weekday names recognised in date files and the
// order of dates.
constexpr int kWeekdayParseNamesKey = 6201;
constexpr int kDateOrderKey = 6300;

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
  // One key a name, from the first key of each list on; the names recognised in date files have
  // keys of their own, as the built-in ones are a second list from the same text.
  for (int i = 0; i < 12; ++i) Replace(table, kKeyMonthsGenitive + i, w.MonthNames[i]);
  for (int i = 0; i < 7; ++i) Replace(table, kKeyWeekdayAbbreviations + i, w.WeekdayNames[i]);
  for (int i = 0; i < 7; ++i) Replace(table, kWeekdayParseNamesKey + i, w.WeekdayParseNames[i]);

  Replace(table, kKeyYesterday, w.Yesterday);
  Replace(table, kKeyToday, w.Today);
  Replace(table, kKeyTomorrow, w.Tomorrow);
  Replace(table, kKeyIn, w.In);
  Replace(table, kKeyAnniversary, w.Anniversary);
  Replace(table, kKeyDays, w.Days);

  Replace(table, kKeyDescriptionMarker, w.DescriptionMarker);
  Replace(table, kKeyYesterdayMarker, w.YesterdayMarker);
  Replace(table, kKeyTodayMarker, w.TodayMarker);
  Replace(table, kKeyTomorrowMarker, w.TomorrowMarker);
  Replace(table, kKeyPeriodMarker, w.PeriodMarker);
  Replace(table, kKeyColourMarker, w.ColourMarker);
  Replace(table, kKeySecondColourMarker, w.SecondColourMarker);

  Replace(table, kKeyDatesLabel, w.DatesLabel);
  Replace(table, kKeyEventsLabel, w.EventsLabel);

  table.FindNumber(kDateOrderKey, t.dateOrder, 0, 0);
  Replace(table, kKeyOrthodoxEaster, w.OrthodoxEaster);
  table.FindNumber(kKeyCharacterSet, t.characterSet, 0, 0);

  ReadRuleSequence(table, kKeyPluralRules, w.PluralRules);
  ReadRuleSequence(table, kKeyOrdinalRules, w.OrdinalRules);
}

}  // namespace qv
