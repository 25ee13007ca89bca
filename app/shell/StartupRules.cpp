/*
 * Answers start-up questions from the command line and the stored settings alone, so they can be
 * asked before a window exists.
 */
#include "app/shell/StartupRules.h"

#include "engine/ReminderCore.h"
#include "engine/SettingsValues.h"
#include "engine/ShellIntegration.h"
#include "engine/StoredSettings.h"
#include "platform/Registry.h"
#include "platform/StringSource.h"
#include "resources/StringIds.h"

namespace qv {

// Blanks and tabs around the argument are trimmed, but any further argument makes the comparison
// fail.
bool HoldsHelpArgument(const std::string& commandLine) {
  const size_t start = commandLine.find_first_not_of(" \t");
  const size_t end = commandLine.find_last_not_of(" \t");
  return start != std::string::npos && commandLine.substr(start, end - start + 1) == kHelpArgument;
}

HelpPage HelpStartPage(ReminderCore& core) {
  // The settings come first because they name the language file that LoadLanguage reads.
  core.ReadStoredSettings();
  core.LoadLanguage();
  return HelpPageFor(core);
}

bool AlreadyRanToday(const std::string& commandLine, const LocalTime& today, Registry& registry,
                     const StringSource& strings) {
  if (!HoldsDailyArgument(commandLine)) return false;
  // These zeros stand when the settings key cannot be opened; onceADay is then 0 and the program
  // starts normally.
  int day = 0, month = 0, year = 0, onceADay = 0;
  if (std::unique_ptr<RegistryKey> key =
          registry.Open(RegistryRoot::CurrentUser, strings.Load(kStringSettingsKeyPath))) {
    ReadNumberValue(*key, strings.Load(kStringLastDay), day, 0, 0);
    ReadNumberValue(*key, strings.Load(kStringLastMonth), month, 0, 0);
    ReadNumberValue(*key, strings.Load(kStringLastYear), year, 0, 0);
    ReadNumberValue(*key, StoredSettingName(&Settings::OnceADay), onceADay, 0, 0);
  }
  // All three parts must match: the same day and month of another year does not count.
  return onceADay != 0 && day == today.day && month == today.month && year == today.year;
}

}  // namespace qv
