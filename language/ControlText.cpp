// Control texts from the language file with the built-in fallback.
#include "language/ControlText.h"

namespace qv {

std::string ControlText(const TextTable& table, int key, const std::string& builtin) {
  std::string text;
  return table.FindText(key, text) ? text : builtin;
}

std::optional<std::string> ControlTextChange(const TextTable& table, int key) {
  std::string text;
  if (!table.FindText(key, text)) return std::nullopt;
  return text;
}

}  // namespace qv
