// The core's use of a language file: reading the one the settings name and applying it.
#include "engine/ApplyLanguage.h"
#include "engine/ReminderCore.h"
#include "language/LanguageList.h"
#include "platform/FileSystem.h"

namespace qv {

void ReminderCore::LoadLanguage() {
  if (Settings.LangFile.empty()) return;  // the built-in texts
  ApplyLanguageFile(LanguageFilePath(*Ports().files, Settings.Languages, Settings.LangFile));
}

bool ReminderCore::ApplyLanguageFile(const std::string& path) {
  Language.Text.Path = path;
  if (!Language.Text.LoadLanguageFile(*Ports().files, path)) return false;  // silently the built-in texts
  Language.Text.LanguageInUse = true;
  ApplyLanguage(Language.Text,
                LanguageTargets{Language.Words, Language.DateOrder, Language.CharacterSet, Language.MenuTexts});
  return true;
}

}  // namespace qv
