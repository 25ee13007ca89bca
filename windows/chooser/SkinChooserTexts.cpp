// The chooser's texts: a language file's key wins over the built-in string while a language
// file is in use (TextTable::FindText answers nothing otherwise).
#include "windows/chooser/SkinChooserTexts.h"

#include "engine/ReminderCore.h"
#include "resources/StringIds.h"

namespace qv {

namespace {

std::string Choose(const ReminderCore& core, int stringId, int languageKey) {
  std::string text;
  if (core.Text.FindText(languageKey, text)) return text;
  return core.ResourceText(stringId);
}

}  // namespace

SkinChooserTexts LoadSkinChooserTexts(const ReminderCore& core) {
  SkinChooserTexts texts;
  texts.title = Choose(core, kStringChooseSkinTitle, 4007);
  texts.authorLabel = Choose(core, kStringSkinAuthorLabel, 4005);
  texts.sizeLabel = Choose(core, kStringSkinSizeLabel, 4006);
  texts.filter = Choose(core, kStringSkinFilesFilter, 4004) + "|*.qvs||";
  return texts;
}

std::string InitialFileName(const std::string& current, std::size_t bufferSize) {
  if (bufferSize == 0 || current.size() >= bufferSize) return std::string();
  return current;
}

}  // namespace qv
