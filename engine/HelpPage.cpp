// Which help page and section the interface's language reads.
#include "engine/HelpPage.h"

#include "engine/ReminderCore.h"
#include "engine/ShellIntegration.h"

namespace qv {

HelpPage HelpPageFor(const ReminderCore& core) {
  HelpPage page{kHelpFileName, core.Language.Text.LanguageInUse ? kEnglishHelpSection : ""};
  core.ProgramFolderPath(page.path);
  return page;
}

}  // namespace qv
