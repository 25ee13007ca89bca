// One source file of an import, whatever it holds: a vCard file or an iCalendar file, found
// from its content.
#pragma once

#include <string_view>

#include "engine/EngineWords.h"
#include "import/ImportItems.h"

namespace qv {

enum class SourceKind { Unknown, VCard, ICalendar };

// The kind from the first BEGIN line: BEGIN:VCARD or BEGIN:VCALENDAR.
SourceKind DetectSourceKind(std::string_view bytes);

// Reads the source into result; false when it is neither kind.
bool ImportSource(std::string_view bytes, const EngineWords& words, const ImportOptions& options, ImportResult& result);

}  // namespace qv
