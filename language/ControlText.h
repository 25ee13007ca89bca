// The platform-free half of setting a dialog control's text from the language file: the
// window procedures ask here and set the text they are given.
#pragma once

#include <optional>
#include <string>

#include "language/TextTable.h"

namespace qv {

// The text a control or window shows: the language file's text for key while one is in use
// and holds the key, otherwise the built-in text.
std::string ControlText(const TextTable& table, int key, const std::string& builtin);

// The new text for a control whose template already holds the built-in text, or nothing when
// the control keeps the template's text.
std::optional<std::string> ControlTextChange(const TextTable& table, int key);

}  // namespace qv
