// The core's aphorism operations: the joined text of the aphorism files and the ticker's next
// text (an aphorism, a credits line or the greeting).
#include "engine/Aphorisms.h"
#include "engine/ReminderCore.h"
#include "resources/StringIds.h"

namespace qv {

void ReminderCore::LoadAphorisms() { Files.AphorismText = JoinAphorismFiles(*Ports().files, Files.AphorismFiles); }

void ReminderCore::NextAphorism(TickerState& ticker) {
  const int greeting = Language.Text.LanguageInUse ? kStringEnglishGreeting : kStringGreeting;
  if (Files.AphorismText.empty()) {
    ticker.Text = ResourceText(greeting);
    return;
  }
  if (ticker.CreditsMode) {
    ticker.Text = NextCreditsLine(ResourceText(kStringCredits), ticker.CreditsPosition, ticker.CreditsMode);
    return;
  }
  const std::string_view text(Files.AphorismText);
  // A text in which no line qualifies (only comments and empty lines) shows the greeting.
  if (!NextAphorismLine(text, Settings.RunPos, ticker.Text)) ticker.Text = ResourceText(greeting);
}

}  // namespace qv
