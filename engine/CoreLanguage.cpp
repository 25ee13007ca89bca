// The core's use of a language file.
#include "engine/ReminderCore.h"

namespace qv {

void ReminderCore::LoadLanguage() {}
bool ReminderCore::ApplyLanguageFile(const std::string& /*path*/) { return false; }

}  // namespace qv
