// The text table of the language file in use. Placeholder until the language work lands.
#pragma once

#include <string>

namespace qv {

class TextTable {
 public:
  bool LanguageInUse = false;
  // The value of a four-digit key while a language file is in use; false when absent.
  bool FindText(int /*key*/, std::string& /*out*/) const { return false; }
};

}  // namespace qv
