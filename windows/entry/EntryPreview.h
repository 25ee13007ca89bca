// The entry dialog's preview: how the panes show one line today and on the next day it falls
// on, composed by the panes' own composer from that line alone.
#pragma once

#include <string>

#include "engine/CalendarDate.h"
#include "engine/LanguageState.h"
#include "engine/Settings.h"

namespace qv {

struct EntryPreview {
  std::string today;   // the pane's text today: empty when the line falls outside the warning period
  CalendarDate next;   // the first day from tomorrow on that it falls on; invalid when there is none
  std::string onNext;  // the pane's text on that day
};

// The line (Windows-1251, without its line end) as a file of its own, composed for today and
// for its next day with the settings and the language in use.
EntryPreview PreviewEntry(const std::string& line, const Settings& settings, const LanguageState& language,
                          CalendarDate today);

}  // namespace qv
