// The core's aphorism operations: the joined text of the aphorism files and the ticker's next
// text (an aphorism, a credits line or the greeting).
#include <algorithm>

#include "engine/Aphorisms.h"
#include "engine/ReminderCore.h"
#include "resources/StringIds.h"

namespace qv {

void ReminderCore::LoadAphorisms() {
  AphorismText = JoinAphorismFiles(*Ports().files, AphorismFiles);
  AphorismLength = static_cast<int>(AphorismText.size());
}

void ReminderCore::NextAphorism() {
  const int greeting = Text.LanguageInUse ? kStringEnglishGreeting : kStringGreeting;
  if (AphorismLength < 1) {
    TickerText = ResourceText(greeting);
    return;
  }
  if (CreditsMode) {
    TickerText = NextCreditsLine(ResourceText(kStringCredits), CreditsPosition, CreditsMode);
    return;
  }
  std::string_view text(AphorismText);
  text = text.substr(0, std::min(text.size(), static_cast<size_t>(AphorismLength)));
  // A text in which no line qualifies (only comments and empty lines) shows the greeting.
  if (!NextAphorismLine(text, Settings.RunPos, TickerText)) TickerText = ResourceText(greeting);
}

}  // namespace qv
