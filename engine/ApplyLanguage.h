// The start-up replacements a language file makes: menu captions, name lists, the engine's
// words and markers, the tray labels, the date order, the Easter keyword, the character set
// and the plural and ordinal rules.
#pragma once

#include <vector>

#include "engine/EngineWords.h"
#include "language/MenuTextChange.h"
#include "language/TextTable.h"

namespace qv {

// What ApplyLanguage may change; the core hands in its own members.
struct LanguageTargets {
  EngineWords& words;
  int& dateOrder;
  int& characterSet;
  std::vector<MenuTextChange>& menuTexts;  // replaced by the captions the file gives
};

// Each target is replaced only when its key is found (so nothing changes while no language
// file is in use).
void ApplyLanguage(const TextTable& table, LanguageTargets targets);

// The rule list of the consecutive keys from firstKey (3100 plural, 3200 ordinal): each value
// is "pattern,word". The list is emptied only when firstKey itself holds a pair; a value
// without a comma is skipped; the sequence ends at the first missing key. A missing firstKey
// leaves the list as it is.
void ReadRuleSequence(const TextTable& table, int firstKey, std::vector<Rule>& rules);

}  // namespace qv
