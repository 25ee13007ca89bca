#include "engine/StoredSettings.h"

#include "engine/ReminderCore.h"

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
    Switch(kUseShell, &ReminderCore::UseShell),
    Switch(kUseGroup, &ReminderCore::UseGroup),
    Switch(kUseStartup, &ReminderCore::UseStartup),
    Switch(kUseDesktop, &ReminderCore::UseDesktop),
    Text(kLanguages, &ReminderCore::Languages),
    Text(kLangFile, &ReminderCore::LangFile),
    Text(kSkin, &ReminderCore::Skin),
    Text(kDatesSound, &ReminderCore::DatesSound),
    Text(kEventsSound, &ReminderCore::EventsSound),
    Number(kWindowPosX, &ReminderCore::WindowPosX, 0, 0, 0),
    Number(kWindowPosY, &ReminderCore::WindowPosY, 0, 0, 0),
    Switch(kAutoExit, &ReminderCore::AutoExit),
    Switch(kAutoList, &ReminderCore::AutoList),
    Switch(kIsDefault, &ReminderCore::IsDefault, 1),
    Switch(kHidden, &ReminderCore::Hidden),
    Switch(kHideTips, &ReminderCore::HideTips),
    Switch(kNoYesterday, &ReminderCore::NoYesterday),
    Switch(kOnceADay, &ReminderCore::OnceADay),
    Switch(kOneRunPerStart, &ReminderCore::OneRunPerStart),
    Switch(kShowDay, &ReminderCore::ShowDay),
    Switch(kGradient, &ReminderCore::Gradient),
    Switch(kThousand, &ReminderCore::Thousand),
    Number(kRunPos, &ReminderCore::RunPos, 0, 0, 0),
    Number(kExitDelay, &ReminderCore::ExitDelay, 45, 5, 99),
    Number(kInformBefore, &ReminderCore::InformBefore, 20, 0, 364),
    Number(kSpeed, &ReminderCore::Speed, 1, 0, 2),
};

}  // namespace

std::span<const StoredSetting> StoredSettingTable() { return kTable; }

}  // namespace qv
