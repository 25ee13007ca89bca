// The core's aphorism operations: the joined text of the aphorism files and the ticker's next
// text (an aphorism, a credits line or the greeting).
#include "engine/Aphorisms.h"
#include "engine/ReminderCore.h"
#include "resources/StringIds.h"

namespace qv {

void ReminderCore::LoadAphorisms() { AphorismText = JoinAphorismFiles(*Ports().files, Files.AphorismFiles); }

void ReminderCore::NextAphorism() {
  const int greeting = Language.Text.LanguageInUse ? kStringEnglishGreeting : kStringGreeting;
  if (AphorismText.empty()) {
    TickerText = ResourceText(greeting);
    return;
  }
  if (CreditsMode) {
    TickerText = NextCreditsLine(ResourceText(kStringCredits), CreditsPosition, CreditsMode);
    return;
  }
  const std::string_view text(AphorismText);
  // A text in which no line qualifies (only comments and empty lines) shows the greeting.
  if (!NextAphorismLine(text, Settings.RunPos, TickerText)) TickerText = ResourceText(greeting);
}

}  // namespace qv
