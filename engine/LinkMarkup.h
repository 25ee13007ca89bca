// The link markup of entry texts: <link=TARGET>shown text</link>, taken apart into the shown
// text and one pane link per markup.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MessagePane.h"

namespace qv {

// The text without its <link=TARGET>shown</link> markup; appends one link per markup, with
// positions offset by base. Linear in the length of the text, however many links it holds.
std::string ParseLinks(std::string_view text, int base, std::vector<PaneLink>& links);

// The position of the last occurrence of needle in text, or npos.
size_t LastIndexOf(std::string_view text, std::string_view needle);

}  // namespace qv
