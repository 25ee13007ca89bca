// Reading the settings dialog's pages from the core and writing them back on OK.
#include "windows/settings/SettingsForm.h"

#include "text/LeadingNumber.h"
#include "engine/ReminderCore.h"
#include "language/ControlText.h"

namespace qv {
namespace {

// String table numbers of the built-in texts used here.
constexpr int kStringDescription = 31;
constexpr int kStringPath = 32;
constexpr int kStringAllFiles = 46;
constexpr int kStringSoundFiles = 47;
constexpr int kStringTextFiles = 48;
constexpr int kStringFirstTab = 50;
constexpr int kStringBuiltinLanguage = 63;

int Flag(bool on) { return on ? 1 : 0; }

std::string Text(const ReminderCore& core, int key, int stringId) {
  return ControlText(core.Text, key, core.ResourceText(stringId));
}

}  // namespace

LanguageList ReadLanguageList(ReminderCore& core) {
  const std::string builtin = core.ResourceText(kStringBuiltinLanguage);
  FileSystem* files = core.Ports().files;
  if (!files) return LanguageList{{LanguageEntry{std::string(), builtin}}, 0};
  return ListLanguages(*files, core.Languages, core.LangFile, builtin);
}

SettingsForm ReadSettingsForm(ReminderCore& core) {
  SettingsForm form;
  form.languages = ReadLanguageList(core);
  form.oneRunPerStart = core.OneRunPerStart != 0;
  form.noYesterday = core.NoYesterday != 0;
  form.showDay = core.ShowDay != 0;
  form.thousand = core.Thousand != 0;
  form.hidden = core.Hidden != 0;
  form.onceADay = core.OnceADay != 0;
  form.hideTips = core.HideTips != 0;
  form.gradient = core.Gradient != 0;
  form.autoExit = core.AutoExit != 0;
  form.autoList = core.AutoList != 0;
  form.useDesktop = core.UseDesktop != 0;
  form.useGroup = core.UseGroup != 0;
  form.useStartup = core.UseStartup != 0;
  form.useShell = core.UseShell != 0;
  form.informBefore = std::to_string(core.InformBefore);
  form.exitDelay = std::to_string(core.ExitDelay);
  form.datesSound = core.DatesSound;
  form.eventsSound = core.EventsSound;
  form.sliderPosition = SliderPositionOfSpeed(core.Speed);
  return form;
}

int ShellChangeMask(const SettingsForm& form, const ReminderCore& core) {
  int mask = 0;
  if (Flag(form.useShell) != core.UseShell) mask |= kChangeShell;
  if (Flag(form.useStartup) != core.UseStartup) mask |= kChangeStartup;
  if (Flag(form.useGroup) != core.UseGroup) mask |= kChangeGroup;
  if (Flag(form.useDesktop) != core.UseDesktop) mask |= kChangeDesktop;
  return mask;
}

void WriteSettingsForm(const SettingsForm& form, ReminderCore& core, SettingsEffects& effects) {
  core.OneRunPerStart = Flag(form.oneRunPerStart);
  core.NoYesterday = Flag(form.noYesterday);

  core.Hidden = Flag(form.hidden);
  core.OnceADay = Flag(form.onceADay);
  core.HideTips = Flag(form.hideTips);
  effects.ActivateTooltips(core.HideTips == 0);

  core.AutoList = Flag(form.autoList);
  core.AutoExit = Flag(form.autoExit);
  core.ShowDay = Flag(form.showDay);
  core.Gradient = Flag(form.gradient);
  core.Thousand = Flag(form.thousand);

  // The mask compares with the values before they are stored; the integration then reads the
  // new ones.
  const int mask = ShellChangeMask(form, core);
  core.UseShell = Flag(form.useShell);
  core.UseStartup = Flag(form.useStartup);
  core.UseGroup = Flag(form.useGroup);
  core.UseDesktop = Flag(form.useDesktop);
  if (mask != 0) effects.ApplyShellIntegration(mask);

  // Out-of-range numbers stay as typed for this run; the store clamps them at the next start.
  core.InformBefore = LeadingNumber(form.informBefore);
  core.ExitDelay = LeadingNumber(form.exitDelay);

  core.DatesSound = form.datesSound;
  core.EventsSound = form.eventsSound;

  core.Speed = SpeedOfSliderPosition(form.sliderPosition);

  effects.CommitFileLists();

  const int selected = form.languages.selected;
  if (selected > 0 && selected < static_cast<int>(form.languages.entries.size())) {
    core.LangFile = form.languages.entries[static_cast<size_t>(selected)].fileName;
  } else {
    core.LangFile.clear();
  }
}

void CancelSettingsForm(ReminderCore& core, int savedSpeed) { core.Speed = savedSpeed; }

int SliderPositionOfSpeed(int speed) { return 2 - speed; }
int SpeedOfSliderPosition(int position) { return 2 - position; }

std::string TextFileFilter(const ReminderCore& core) {
  return Text(core, 4003, kStringTextFiles) + "|*.txt|" + Text(core, 4001, kStringAllFiles) + "|*.*||";
}

std::string SoundFileFilter(const ReminderCore& core) {
  return Text(core, 4002, kStringSoundFiles) + "|*.wav|" + Text(core, 4001, kStringAllFiles) + "|*.*||";
}

std::string TabCaption(const ReminderCore& core, int page) {
  return Text(core, 2100 + 100 * page, kStringFirstTab + page);
}

std::string FileListDescriptionTitle(const ReminderCore& core) { return Text(core, 2501, kStringDescription); }
std::string FileListPathTitle(const ReminderCore& core) { return Text(core, 2502, kStringPath); }

const std::vector<SettingsControlKey>& SettingsControlKeys() {
  static const std::vector<SettingsControlKey> keys = {
      {-1, 0, 2000},
      {kPageMessages, 117, 2101},  {kPageMessages, 118, 2102},  {kPageMessages, 123, 2103},
      {kPageMessages, 1004, 2104}, {kPageMessages, 1009, 2105}, {kPageMessages, 1010, 2106},
      {kPageWindow, 106, 2201},    {kPageWindow, 110, 2202},    {kPageWindow, 104, 2203},
      {kPageWindow, 124, 2204},    {kPageWindow, 107, 2205},    {kPageWindow, 1009, 2206},
      {kPageSounds, 1009, 2301},   {kPageSounds, 1010, 2302},
      {kPageScrolling, 122, 2401}, {kPageScrolling, 1009, 2402}, {kPageScrolling, 1010, 2403},
      {kPageScrolling, 1011, 2404},
      {kPageOther, 1004, 2801},    {kPageOther, 1005, 2802},    {kPageOther, 1006, 2803},
      {kPageOther, 1007, 2804},    {kPageOther, 1009, 2805},
      {-1, 1, 2001},               {-1, 2, 2002},
  };
  return keys;
}

}  // namespace qv
