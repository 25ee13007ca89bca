// Date list files: the merged text of one list with each file's headers, period and colours,
// the parsing of an entry line, and which file a line of the merged text came from.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateFileEntry.h"
#include "engine/DateRecord.h"
#include "engine/EngineWords.h"
#include "engine/MessagePane.h"

namespace qv {

class FileSystem;

// Reads every file of list, in order, into one text of CR LF lines, each file converted to
// program text first (whatever its encoding and line ends; its layout is kept in the entry).
// Fills the per-file values of each entry and appends one colour entry per file to
// pane.colourEntries. A file that
// cannot be read or is empty contributes nothing and gets the defaults (period = defaultPeriod).
std::string BuildMergedText(std::vector<DateFileEntry>& list, int defaultPeriod, MessagePane& pane,
                            const EngineWords& words, FileSystem& files);

// Parses one line (without its CR LF). False for an ignored line (too short, blank, comment);
// out is left untouched then. out.source is not set here.
bool ParseEntry(std::string_view line, const EngineWords& words, DateRecord& out);

// ParseEntry without copying the text: out.text is left as it is and textStart receives the
// position in line where the entry text begins (it runs to the end of the line).
bool ParseEntryFields(std::string_view line, const EngineWords& words, DateRecord& out, size_t& textStart);

// The value of the first occurrence of marker in text: everything after it up to the next
// CR LF or the end of the text, taken verbatim. False when the marker is absent (or empty).
bool FindDirective(std::string_view text, std::string_view marker, std::string_view& value);

// FindDirective for several markers in one pass over the text: values[k] holds the value of
// markers[k], or nothing when that marker is absent (or empty).
void FindDirectives(std::string_view text, std::span<const std::string_view> markers,
                    std::span<std::optional<std::string_view>> values);

// The directives a dates or events file may carry, in the order DirectiveMarkers gives them.
enum Directive : size_t {
  kYesterdayDirective,
  kTodayDirective,
  kTomorrowDirective,
  kPeriodDirective,
  kSecondColourDirective,
  kColourDirective,
  kDirectiveCount
};
using DirectiveValues = std::array<std::optional<std::string_view>, kDirectiveCount>;

// The language's marker of each directive; FindDirectives(text, DirectiveMarkers(words), v)
// fills v[kTodayDirective] and the rest.
std::array<std::string_view, kDirectiveCount> DirectiveMarkers(const EngineWords& words);

// "R,G,B" as 0xBBGGRR with each part cut to 8 bits; kSkinColour when the value is malformed.
unsigned ParseColour(std::string_view value);

}  // namespace qv
