// The rules of the settings dialog's number and sound fields.
#include "windows/settings/FieldRules.h"

#include <algorithm>

#include "engine/ReminderCore.h"
#include "engine/SettingsValues.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "text/LeadingNumber.h"
#include "windows/settings/SettingsForm.h"

namespace qv {

// Steps a typed number within its range, and finds the first sound path too long to be stored
// together with the message for it.
int SteppedValue(std::string_view typed, int delta, int low, int high) {
  const long long start = std::clamp<long long>(LeadingNumber(typed), low, high);
  // The sum is made in long long, so a large delta cannot overflow before clamping: "98" plus 5 in
  // [0, 99] gives 99.
  return static_cast<int>(std::clamp<long long>(start + delta, low, high));
}

int OverlongSoundField(const SettingsForm& form) {
  if (form.values.DatesSound.size() > kStringCapacity) return IDC_DATES_SOUND;
  if (form.values.EventsSound.size() > kStringCapacity) return IDC_EVENTS_SOUND;
  return 0;
}

std::string SoundPathTooLongMessage(const ReminderCore& core) { return core.LanguageText(kStringSoundPathTooLong); }

}  // namespace qv
