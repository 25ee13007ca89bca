// The cache of rule occurrences answers as matching itself does, for rules met again, rules
// that differ in one field only, and more rules than the cache holds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/OccurrenceCache.h"
#include "tests/unit/engine/EngineTestSupport.h"

namespace qv {
namespace {

// Rules of every shape, many of them one field apart, so that a slot answering for a rule
// it does not hold shows.
std::vector<std::pair<DateRecord, int>> Rules() {
  std::vector<std::pair<DateRecord, int>> rules;
  auto add = [&](int day, int weekday, int week, int month, int year, EasterKind easter, int offset, int period) {
    DateRecord r;
    r.day = day;
    r.weekday = weekday;
    r.week = week;
    r.month = month;
    r.year = year;
    r.easter = easter;
    r.easterOffset = offset;
    rules.emplace_back(r, period);
  };
  for (int month = 0; month <= 12; ++month) {
    for (int day = 0; day <= 31; ++day) {
      for (int year : {0, 1950, 1970, 1999, 2000, 2001, 2002}) add(day, 0, 0, month, year, EasterKind::None, 0, 20);
      add(day, 7, 0, month, 0, EasterKind::None, 0, 20);
      add(day, 0, 0, month, 0, EasterKind::None, 0, 364);
    }
    for (int weekday = 1; weekday <= 7; ++weekday) {
      for (int week = 0; week <= 5; ++week) add(0, weekday, week, month, 0, EasterKind::None, 0, 30);
    }
  }
  for (int offset = -60; offset <= 60; ++offset) {
    add(0, 0, 0, 0, 0, EasterKind::Orthodox, offset, 20);
    add(0, 0, 0, 0, 0, EasterKind::Western, offset, 20);
  }
  return rules;
}

TEST(OccurrenceCache, AnswersAsMatchingDoes) {
  const auto rules = Rules();
  ASSERT_GT(rules.size(), 4 * 1024u);  // several times what the cache holds at once
  for (const MatchOptions options : {MatchOptions{false, false}, MatchOptions{true, true}}) {
    for (const CalendarDate today : {test::ExampleDay(), test::D(2001, 2, 25), test::D(2004, 2, 29)}) {
      OccurrenceCache cache(today, options);
      int matched = 0;
      // Twice over, and the second time backwards, so that most answers come from the cache.
      for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < rules.size(); ++k) {
          const auto& [record, period] = rules[pass == 0 ? k : rules.size() - 1 - k];
          Occurrence expected, got;
          got.day = expected.day = -5;  // left as it is when nothing matches
          const bool matches = MatchDate(today, record, period, options, expected);
          ASSERT_EQ(cache.Match(record, period, got), matches);
          ASSERT_EQ(got.day, expected.day);
          ASSERT_EQ(got.month, expected.month);
          ASSERT_EQ(got.year, expected.year);
          ASSERT_EQ(got.weekday, expected.weekday);
          ASSERT_EQ(got.offset, expected.offset);
          ASSERT_EQ(got.thousand, expected.thousand);
          matched += matches;
        }
      }
      EXPECT_GT(matched, 100);
    }
  }
}

}  // namespace
}  // namespace qv
