// The core's use of a language file: reading the one the settings name and applying it.
#include "engine/ReminderCore.h"
#include "language/LanguageList.h"
#include "platform/FileSystem.h"

namespace qv {

void ReminderCore::LoadLanguage() {
  if (Settings.LangFile.empty()) return;  // the built-in texts
  ApplyLanguageFile(LanguageFilePath(*Ports().files, Settings.Languages, Settings.LangFile));
}

bool ReminderCore::ApplyLanguageFile(const std::string& path) {
  return qv::ApplyLanguageFile(Language, *Ports().files, path);
}

}  // namespace qv
