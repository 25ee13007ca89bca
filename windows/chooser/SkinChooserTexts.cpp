// The chooser's texts: a language file's key wins over the built-in string while a language
// file is in use (TextTable::FindText answers nothing otherwise).
#include "windows/chooser/SkinChooserTexts.h"

#include "engine/ReminderCore.h"
#include "resources/StringIds.h"

namespace qv {

SkinChooserTexts LoadSkinChooserTexts(const ReminderCore& core) {
  SkinChooserTexts texts;
  texts.title = core.LanguageText(kStringChooseSkinTitle);
  texts.authorLabel = core.LanguageText(kStringSkinAuthorLabel);
  texts.sizeLabel = core.LanguageText(kStringSkinSizeLabel);
  texts.filter = core.LanguageText(kStringSkinFilesFilter) + "|*.qvs||";
  return texts;
}

std::string InitialFileName(const std::string& current, std::size_t bufferSize) {
  if (bufferSize == 0 || current.size() >= bufferSize) return std::string();
  return current;
}

}  // namespace qv
