// The chooser's texts: a language file's key wins over the built-in string while a language
// file is in use (TextTable::FindText answers nothing otherwise).
#include "windows/chooser/SkinChooserTexts.h"

#include "engine/LanguageState.h"
#include "resources/StringIds.h"

namespace qv {

SkinChooserTexts LoadSkinChooserTexts(const LanguageState& language, const StringSource& strings) {
  SkinChooserTexts texts;
  texts.title = LanguageText(language, strings, kStringChooseSkinTitle);
  texts.authorLabel = LanguageText(language, strings, kStringSkinAuthorLabel);
  texts.sizeLabel = LanguageText(language, strings, kStringSkinSizeLabel);
  texts.filter = LanguageText(language, strings, kStringSkinFilesFilter) + "|*.qvs||";
  return texts;
}

std::string InitialFileName(const std::string& current, std::size_t bufferSize) {
  if (bufferSize == 0 || current.size() >= bufferSize) return std::string();
  return current;
}

}  // namespace qv
