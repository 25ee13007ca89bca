// ClockSchedule: how long the main window's clock timer waits, decided from what the clock has
// to do. Seen, it draws the time every second; unseen, it only has to notice the new day.
#pragma once

#include "platform/Clock.h"

namespace qv {

inline constexpr int kClockSecondMs = 1000;
// Unseen, the clock still wakes once an hour: a clock moved by hand or a change of summer
// time cannot keep the midnight refresh away for longer than that.
inline constexpr int kClockLongestWaitMs = 60 * 60 * 1000;

// ticking: the time is drawn or the auto-exit countdown counts, every second. Otherwise the
// wait reaches just past the next local midnight, at most an hour.
int ClockPeriodMs(bool ticking, const LocalTime& now);

}  // namespace qv
