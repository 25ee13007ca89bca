// The occurrences of the date rules of one composition, kept for the rules met last: a long
// list repeats its rules (every weekday, monthly day and yearly date stands in it many times),
// and a rule falls on the same day wherever it stands.
#pragma once

#include <vector>

#include "engine/CalendarDate.h"
#include "engine/DateRecord.h"
#include "engine/MatchDate.h"

namespace qv {

class OccurrenceCache {
 public:
  OccurrenceCache(const CalendarDate& today, const MatchOptions& options) : today_(today), options_(options) {}

  // MatchDate(today, rule, period, options, out) for the cache's day and options.
  bool Match(const DateRule& rule, int period, Occurrence& out);

 private:
  struct Slot {
    bool used = false;
    bool matches = false;
    DateRule rule;
    int period = 0;
    Occurrence occurrence;
  };
  // A slot for each hash of a rule, the last rule of that hash in it: a small table that stays
  // in the processor's cache, however many different rules a list holds.
  static constexpr unsigned kSlots = 1024;

  CalendarDate today_;
  MatchOptions options_;
  std::vector<Slot> slots_;
};

}  // namespace qv
