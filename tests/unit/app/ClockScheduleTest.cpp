// The clock timer's period: a second while it ticks, else just past the next midnight, at most
// an hour.
#include "app/logic/ClockSchedule.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ClockSchedule, WaitsASecondWhileTickingAndForMidnightOtherwise) {
  struct Case {
    bool ticking;
    int hour, minute, second;
    int expected;
  };
  const Case cases[] = {
      {true, 23, 59, 50, 1000},     // seen: every second, midnight or not
      {false, 23, 59, 50, 10500},   // just past midnight
      {false, 23, 59, 59, 1500},    //
      {false, 23, 0, 0, 3600000},   // an hour and a half-second away: held to the hour
      {false, 6, 12, 34, 3600000},  // far from midnight: an hour
      {false, 0, 0, 0, 3600000},    //
      {false, 24, 61, 61, 1500},    // a clock out of range reads as the last second of the day
  };
  for (const Case& c : cases) {
    LocalTime now{2001, 11, 10, 6, c.hour, c.minute, c.second};
    EXPECT_EQ(ClockPeriodMs(c.ticking, now), c.expected) << c.hour << ":" << c.minute << ":" << c.second;
  }
}

}  // namespace
}  // namespace qv
