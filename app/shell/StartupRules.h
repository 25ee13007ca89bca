// The start-up decisions that do not need a window: the once-a-day test and the help start.
#pragma once

#include <string>

#include "engine/HelpPage.h"
#include "platform/Clock.h"

namespace qv {

class Registry;
class ReminderCore;
class StringSource;

// "/help" as the whole command line: the program opens the help and ends.
bool HoldsHelpArgument(const std::string& commandLine);
// The help page in the language of the stored settings: they are read, and the language file
// they name, and nothing is acted on.
HelpPage HelpStartPage(ReminderCore& core);

// True when the command line holds "/daily", OnceADay is on and the settings record that the
// program already showed today's date; the program then ends before creating anything visible.
bool AlreadyRanToday(const std::string& commandLine, const LocalTime& today, Registry& registry,
                     const StringSource& strings);

}  // namespace qv
