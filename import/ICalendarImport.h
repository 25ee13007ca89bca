// iCalendar files as entry lines: every VEVENT becomes one line in our own forms where one says
// exactly the days it falls on, dated lines when it is a single event or the user asked for an
// expansion, and a refusal with its reason otherwise.
#pragma once

#include <string_view>

#include "engine/EngineWords.h"
#include "import/ImportItems.h"

namespace qv {

void ImportICalendar(std::string_view bytes, const EngineWords& words, const ImportOptions& options,
                     ImportResult& result);

}  // namespace qv
