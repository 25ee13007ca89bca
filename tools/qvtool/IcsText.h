// The text rules of iCalendar files: escaping of text values, folding of long content lines,
// dates, link targets as URIs, and the stable hash the event identifiers are made of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/CalendarDate.h"

namespace qv::tool {

// A TEXT value: backslash, semicolon and comma escaped, every line break as \n.
std::string EscapeIcsText(std::string_view utf8);

// One content line with its CR LF, folded so that no physical line exceeds 75 octets; a fold
// never splits a UTF-8 sequence (the continuation starts with one space).
std::string FoldIcsLine(std::string_view utf8Line);

// YYYYMMDD.
std::string IcsDate(const CalendarDate& day);

// A link target (UTF-8) as an RFC 3986 URI: a target with a scheme ("https:", "mailto:") as it
// stands, a Windows path ("C:\\dir\\a b.txt", "\\\\server\\share\\x") as a file URI; what a URI may
// not hold (blanks, Cyrillic, backslashes, a lone '%') percent-encoded as UTF-8 bytes. Empty for
// a target that is neither (a relative path, a word).
std::string LinkUri(std::string_view utf8Target);

// 64-bit FNV-1a: the same bytes give the same number on every platform and every run.
std::uint64_t StableHash(std::string_view bytes);

}  // namespace qv::tool
