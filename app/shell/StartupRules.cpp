#include "app/shell/StartupRules.h"

#include "engine/SettingsValues.h"
#include "engine/ShellIntegration.h"
#include "engine/StoredSettings.h"
#include "platform/Registry.h"
#include "platform/StringSource.h"
#include "resources/StringIds.h"

namespace qv {

bool AlreadyRanToday(const std::string& commandLine, const LocalTime& today, Registry& registry,
                     const StringSource& strings) {
  if (!HoldsDailyArgument(commandLine)) return false;
  int day = 0, month = 0, year = 0, onceADay = 0;
  if (std::unique_ptr<RegistryKey> key =
          registry.Open(RegistryRoot::CurrentUser, strings.Load(kStringSettingsKeyPath))) {
    ReadNumberValue(*key, strings.Load(kStringLastDay), day, 0, 0);
    ReadNumberValue(*key, strings.Load(kStringLastMonth), month, 0, 0);
    ReadNumberValue(*key, strings.Load(kStringLastYear), year, 0, 0);
    ReadNumberValue(*key, StoredSettingName(&Settings::OnceADay), onceADay, 0, 0);
  }
  return onceADay != 0 && day == today.day && month == today.month && year == today.year;
}

}  // namespace qv
