// The clock timer's period.
#include "app/logic/ClockSchedule.h"

#include <algorithm>

namespace qv {
namespace {

// Past midnight by this much, so that the clock reads the new day when the timer comes.
constexpr int kPastMidnightMs = 500;

}  // namespace

int ClockPeriodMs(bool ticking, const LocalTime& now) {
  if (ticking) return kClockSecondMs;
  const int secondsToday =
      std::clamp(now.hour, 0, 23) * 3600 + std::clamp(now.minute, 0, 59) * 60 + std::clamp(now.second, 0, 59);
  const int toMidnightMs = (24 * 3600 - secondsToday) * 1000 + kPastMidnightMs;
  return std::clamp(toMidnightMs, kClockSecondMs, kClockLongestWaitMs);
}

}  // namespace qv
