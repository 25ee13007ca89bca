// The cache of rule occurrences: a table of slots indexed by a hash of the rule's date fields.
#include "engine/OccurrenceCache.h"

#include <cstdint>

namespace qv {

bool OccurrenceCache::Match(const DateRule& rule, int period, Occurrence& out) {
  // The hash only spreads the rules over the slots; a slot answers for the rule it compares
  // equal to, whole.
  std::uint32_t h = static_cast<std::uint32_t>(rule.easter);
  for (int v : {rule.day, rule.weekday, rule.week, rule.month, rule.year, rule.easterOffset, period}) {
    h = (h ^ static_cast<std::uint32_t>(v)) * 0x9E3779B1u;
  }
  if (slots_.empty()) slots_.resize(kSlots);
  Slot& slot = slots_[(h ^ (h >> 15)) % kSlots];
  if (!slot.used || !(slot.rule == rule) || slot.period != period) {
    slot.used = true;
    slot.rule = rule;
    slot.period = period;
    slot.matches = MatchDate(today_, rule, period, options_, slot.occurrence);
  }
  if (slot.matches) out = slot.occurrence;
  return slot.matches;
}

}  // namespace qv
