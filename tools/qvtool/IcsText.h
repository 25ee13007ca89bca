// The text rules of iCalendar files: escaping of text values, folding of long content lines,
// dates, and the stable hash the event identifiers are made of.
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

// 64-bit FNV-1a: the same bytes give the same number on every platform and every run.
std::uint64_t StableHash(std::string_view bytes);

}  // namespace qv::tool
