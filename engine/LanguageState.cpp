// The texts of the language in use, with the built-in ones beneath.
#include "engine/LanguageState.h"

#include "language/ControlText.h"
#include "platform/StringSource.h"
#include "resources/StringIds.h"

namespace qv {

std::string LanguageText(const LanguageState& language, const StringSource& strings, int id) {
  const int key = LanguageKeyOf(id);
  return key ? ControlText(language.Text, key, strings.Load(id)) : strings.Load(id);
}

}  // namespace qv
