// The core's calls into the aphorisms, the language file, the shell integration, the skin work
// folder and the done-mark write-back. Each is filled in by the part that provides it.
#include "engine/ReminderCore.h"

namespace qv {

void ReminderCore::LoadAphorisms() {}
void ReminderCore::NextAphorism() {}
void ReminderCore::LoadLanguage() {}
void ReminderCore::ApplyShellIntegration(int /*changeMask*/) {}
void ReminderCore::ClearSkinFolder() {}
void ReminderCore::CommitDoneMarks() {}

}  // namespace qv
