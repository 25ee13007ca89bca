// The --lang option of list and ics: the language file applied to a language, with one message
// when it cannot be read or used.
#pragma once

#include <string>

#include "engine/LanguageState.h"
#include "tools/qvtool/Output.h"
#include "tools/qvtool/ReportingFileSystem.h"

namespace qv::tool {

// Applies the language file at path to language; on failure names it on err as the language file,
// with why it failed, and that fallback (say "built-in texts are shown") holds.
bool ApplyLanguageOption(LanguageState& language, ReportingFileSystem& files, const std::string& path, Output& err,
                         const char* prefix, const char* fallback);

}  // namespace qv::tool
