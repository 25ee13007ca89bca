// The day a command is about: a YYYY-MM-DD argument, or today's local date.
#pragma once

#include "engine/CalendarDate.h"

namespace qv::tool {

// YYYY-MM-DD, a date of the years 100 to 9999; day is left as it is otherwise.
bool ParseDay(const char* text, CalendarDate& day);

CalendarDate LocalToday();

// A number of days, 1 to kMostDays; days is left as it is otherwise.
inline constexpr int kMostDays = 36500;
bool ParseDays(const char* text, int& days);

}  // namespace qv::tool
