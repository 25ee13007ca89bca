// The words, markers, name lists and rules of the reminder engine. Built from the string table
// when the core is constructed; a language file may replace them once at start-up.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qv {

class StringSource;

// One (pattern, word) pair of a plural or ordinal rule list.
struct Rule {
  std::string pattern;
  std::string word;
};

struct EngineWords {
  std::string Yesterday;    // "Вчера"
  std::string Today;        // "Сегодня"
  std::string Tomorrow;     // "Завтра"
  std::string In;           // "Через"
  std::string Anniversary;  // "годовщина"
  std::string Days;         // "дней"

  std::string DescriptionMarker;   // ";ОПИСАНИЕ:"
  std::string YesterdayMarker;     // ";ВЧЕРА:"
  std::string TodayMarker;         // ";СЕГОДНЯ:"
  std::string TomorrowMarker;      // ";ЗАВТРА:"
  std::string PeriodMarker;        // ";ПЕРИОД:"
  std::string ColourMarker;        // ";ЦВЕТ:"
  std::string SecondColourMarker;  // ";ФОН:"

  std::string DatesLabel;   // "Даты:"
  std::string EventsLabel;  // "События:"

  std::string OrthodoxEaster;            // "Пасха"
  std::string WesternEaster = "Easter";  // never replaced

  std::array<std::string, 7> WeekdayNames;       // display, Sunday first
  std::array<std::string, 7> WeekdayParseNames;  // recognised in date files, Sunday first
  std::array<std::string, 12> MonthNames;        // genitive, January first

  std::vector<Rule> PluralRules;
  std::vector<Rule> OrdinalRules;
};

// Builds the built-in words from the string table (strings 27 to 45, 58, 59, 74).
EngineWords BuildEngineWords(const StringSource& strings);

// Reads "p1,w1,p2,w2,..." as pairs; exactly `pairs` pairs are read, the last word running to
// the end of the text. Missing pieces are empty.
std::vector<Rule> ParseRulePairs(const std::string& text, int pairs);

}  // namespace qv
