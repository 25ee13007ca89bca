// The texts of the language in use, with the built-in ones beneath.
#include "engine/LanguageState.h"

#include "engine/ApplyLanguage.h"
#include "language/ControlText.h"
#include "platform/StringSource.h"
#include "resources/StringIds.h"
#include "text/LeadingNumber.h"

namespace qv {

// Builds a language from the program's own strings, lays a language file over it, and looks up
// single texts, asking the file's table before falling back on the built-in string.
LanguageState BuiltInLanguage(const StringSource& strings) {
  LanguageState language;
  language.Words = BuildEngineWords(strings);
  language.CharacterSet = LeadingNumber(strings.Load(kStringCharacterSet));
  return language;
}

bool ApplyLanguageFile(LanguageState& language, FileSystem& files, const std::string& path) {
  language.Text.Path = path;
  // Returning here leaves LanguageInUse, the words, the date order and the character set
  // untouched.
  if (!language.Text.LoadLanguageFile(files, path)) return false;  // silently the built-in texts
  language.Text.LanguageInUse = true;
  ApplyLanguage(language.Text,
                LanguageTargets{language.Words, language.DateOrder, language.CharacterSet, language.MenuTexts});
  return true;
}

std::string LanguageText(const LanguageState& language, const StringSource& strings, int id) {
  const int key = LanguageKeyOf(id);
  // Key 0 marks an id without a language file entry, so its built-in string is returned directly.
  return key ? ControlText(language.Text, key, strings.Load(id)) : strings.Load(id);
}

}  // namespace qv
