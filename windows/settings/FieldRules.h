// What the settings dialog's fields take: the number an up-down steps to from the typed text,
// and the sound paths the settings store can keep.
#pragma once

#include <string>
#include <string_view>

namespace qv {

class ReminderCore;
struct SettingsForm;

// The value an up-down shows after a step of delta from the number typed in its field (the
// leading-number rule; a field without a number counts as low), kept in [low, high].
int SteppedValue(std::string_view typed, int delta, int low, int high);

// The control of the first sound field whose path is longer than the settings store keeps
// (0 when both fit): such a path would be written and lost at the next start.
int OverlongSoundField(const SettingsForm& form);
// What the dialog says when it refuses such a path, from the language file or the string table.
std::string SoundPathTooLongMessage(const ReminderCore& core);

}  // namespace qv
