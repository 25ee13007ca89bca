// The file-type list of the common file dialogs, written "name|pattern|name|pattern||" by the
// program and language files, as the dialogs take it.
#pragma once

#include <string>

namespace qv {

// Every '|' becomes a zero byte, so "text|*.txt||" ends with the two zeros that close the list.
inline std::string DialogFilter(std::string filter) {
  for (char& c : filter) {
    if (c == '|') c = '\0';
  }
  return filter;
}

}  // namespace qv
