// The start-up decisions that do not need a window: the once-a-day test.
#pragma once

#include <string>

#include "platform/Clock.h"

namespace qv {

class Registry;
class StringSource;

// True when the command line holds "/daily", OnceADay is on and the settings record that the
// program already showed today's date; the program then ends before creating anything visible.
bool AlreadyRanToday(const std::string& commandLine, const LocalTime& today, Registry& registry,
                     const StringSource& strings);

}  // namespace qv
