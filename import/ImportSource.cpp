// The choice of reader for a source file.
#include "import/ImportSource.h"

#include "import/ContentLines.h"
#include "import/ICalendarImport.h"
#include "import/VCardImport.h"

namespace qv {

// Picks the reader for a source by its first BEGIN line and hands the bytes on to it. A first
// BEGIN of another kind settles the matter as Unknown, with no search further down. For Unknown,
// ImportSource returns false and leaves result untouched.
SourceKind DetectSourceKind(std::string_view bytes) {
  for (const ContentLine& line : ReadContentLines(bytes)) {
    if (line.name != "BEGIN") continue;
    const std::string what = AsciiUpper(line.value);
    if (what == "VCARD") return SourceKind::VCard;
    if (what == "VCALENDAR") return SourceKind::ICalendar;
    return SourceKind::Unknown;
  }
  return SourceKind::Unknown;
}

bool ImportSource(std::string_view bytes, const EngineWords& words, const ImportOptions& options,
                  ImportResult& result) {
  switch (DetectSourceKind(bytes)) {
    case SourceKind::VCard:
      ImportVCards(bytes, options, result);
      return true;
    case SourceKind::ICalendar:
      ImportICalendar(bytes, words, options, result);
      return true;
    default:
      return false;
  }
}

}  // namespace qv
