// The stored settings table and the reset, read and write that walk it.
#include "engine/StoredSettings.h"

#include "engine/ReminderCore.h"
#include "resources/StringIds.h"

namespace qv {
namespace {

constexpr StoredSetting Number(int nameId, int ReminderCore::*member, int defaultNumber, int min, int max) {
  return StoredSetting{nameId, member, nullptr, defaultNumber, min, max};
}
constexpr StoredSetting Switch(int nameId, int ReminderCore::*member, int defaultNumber = 0) {
  return Number(nameId, member, defaultNumber, 0, 1);
}
constexpr StoredSetting Text(int nameId, std::string ReminderCore::*member) {
  return StoredSetting{nameId, nullptr, member, 0, 0, 0};
}

// Location and the last day are not here: the first is compared with where the program runs,
// the second comes from the clock at exit; ReminderCore handles both by name.
constexpr StoredSetting kTable[] = {
    Switch(kStringUseShell, &ReminderCore::UseShell),
    Switch(kStringUseGroup, &ReminderCore::UseGroup),
    Switch(kStringUseStartup, &ReminderCore::UseStartup),
    Switch(kStringUseDesktop, &ReminderCore::UseDesktop),
    Text(kStringLanguages, &ReminderCore::Languages),
    Text(kStringLangFile, &ReminderCore::LangFile),
    Text(kStringSkin, &ReminderCore::Skin),
    Text(kStringDatesSound, &ReminderCore::DatesSound),
    Text(kStringEventsSound, &ReminderCore::EventsSound),
    Number(kStringWindowPosX, &ReminderCore::WindowPosX, 0, 0, 0),
    Number(kStringWindowPosY, &ReminderCore::WindowPosY, 0, 0, 0),
    Switch(kStringAutoExit, &ReminderCore::AutoExit),
    Switch(kStringAutoList, &ReminderCore::AutoList),
    Switch(kStringIsDefault, &ReminderCore::IsDefault, 1),
    Switch(kStringHidden, &ReminderCore::Hidden),
    Switch(kStringHideTips, &ReminderCore::HideTips),
    Switch(kStringNoYesterday, &ReminderCore::NoYesterday),
    Switch(kStringOnceADay, &ReminderCore::OnceADay),
    Switch(kStringOneRunPerStart, &ReminderCore::OneRunPerStart),
    Switch(kStringShowDay, &ReminderCore::ShowDay),
    Switch(kStringGradient, &ReminderCore::Gradient),
    Switch(kStringThousand, &ReminderCore::Thousand),
    Number(kStringRunPos, &ReminderCore::RunPos, 0, 0, 0),
    Number(kStringExitDelay, &ReminderCore::ExitDelay, 45, 5, 99),
    Number(kStringInformBefore, &ReminderCore::InformBefore, 20, 0, 364),
    Number(kStringSpeed, &ReminderCore::Speed, 1, 0, 2),
};

}  // namespace

std::span<const StoredSetting> StoredSettingTable() { return kTable; }

}  // namespace qv
