// Reading the settings dialog's pages from the core and writing them back on OK.
#include "windows/settings/SettingsForm.h"

#include "engine/ReminderCore.h"
#include "engine/ShellIntegration.h"
#include "language/ControlText.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "text/LeadingNumber.h"

namespace qv {
namespace {

// Moves the settings between ReminderCore's int and string members and a SettingsForm of booleans,
// texts and a slider position, without touching a window. ReadSettingsForm fills the form and
// WriteSettingsForm stores it back, calling SettingsEffects between its stores, so the order of
// its statements matters. The two tables near the end tie form fields and language keys to page
// and control ids, and the dialog walks them to move values and texts. Captions and filter names
// are looked up in the core's Text by key, with a string resource as the other source.
int Flag(bool on) { return on ? 1 : 0; }

std::string Text(const ReminderCore& core, int key, int stringId) {
  return ControlText(core.Text, key, core.ResourceText(stringId));
}

}  // namespace

LanguageList ReadLanguageList(ReminderCore& core) {
  const std::string builtin = core.ResourceText(kStringBuiltInLanguage);
  FileSystem* files = core.Ports().files;
  // Without a file system the list still has its entry 0, the built-in language with an empty file
  // name, so the selection 0 is valid.
  if (!files) return LanguageList{{LanguageEntry{std::string(), builtin}}, 0};
  return ListLanguages(*files, core.Languages, core.LangFile, builtin);
}

LanguageList ChooseLanguagesFolder(ReminderCore& core, const std::string& folder) {
  // Stored before the list is read, because ReadLanguageList takes the folder from core.Languages.
  core.Languages = folder;
  return ReadLanguageList(core);
}

// Any nonzero switch in the core reads as a ticked box, while writing back stores just 0 or 1.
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

int SettingsPageTemplate(int page) {
  // The order must follow the SettingsPage enum, since the page index picks the entry: 4, 5 and 6
  // are the file lists, 7 is the last page.
  static constexpr int kTemplates[kSettingsPageCount] = {IDD_PAGE_MESSAGES,  IDD_PAGE_WINDOW,    IDD_PAGE_SOUNDS,
                                                         IDD_PAGE_SCROLLING, IDD_PAGE_FILE_LIST, IDD_PAGE_FILE_LIST,
                                                         IDD_PAGE_FILE_LIST, IDD_PAGE_OTHER};
  // An index outside the table, such as -1 or 8, gives the template of the dialog itself.
  return page >= 0 && page < kSettingsPageCount ? kTemplates[page] : IDD_SETTINGS;
}

// The bits are combined with OR: if just the startup and desktop boxes were changed, the result is
// kShellStartup | kShellDesktop, and with no change it is 0.
int ShellChangeMask(const SettingsForm& form, const ReminderCore& core) {
  int mask = 0;
  if (Flag(form.useShell) != core.UseShell) mask |= kShellAssociation;
  if (Flag(form.useStartup) != core.UseStartup) mask |= kShellStartup;
  if (Flag(form.useGroup) != core.UseGroup) mask |= kShellGroup;
  if (Flag(form.useDesktop) != core.UseDesktop) mask |= kShellDesktop;
  return mask;
}

void WriteSettingsForm(const SettingsForm& form, ReminderCore& core, SettingsEffects& effects) {
  core.OneRunPerStart = Flag(form.oneRunPerStart);
  core.NoYesterday = Flag(form.noYesterday);

  core.Hidden = Flag(form.hidden);
  core.OnceADay = Flag(form.onceADay);
  core.HideTips = Flag(form.hideTips);
  // Reads the value stored one line earlier, and inverts it: a ticked box gives HideTips 1 and so
  // switches the tooltips off.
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
  // Runs after all four switches are stored; an unchanged set leaves the shell alone.
  if (mask != 0) effects.ApplyShellIntegration(mask);

  // Out-of-range numbers stay as typed for this run; the store clamps them at the next start.
  core.InformBefore = LeadingNumber(form.informBefore);
  core.ExitDelay = LeadingNumber(form.exitDelay);

  core.DatesSound = form.datesSound;
  core.EventsSound = form.eventsSound;

  core.Speed = SpeedOfSliderPosition(form.sliderPosition);

  // The form carries no file lists, so whoever implements the effects must still hold the working
  // copies at this point.
  effects.CommitFileLists();

  const int selected = form.languages.selected;
  // Index 0 stands for the built-in language and has no file to name. With three entries, 1 and 2
  // store their file name, while 0, -1 or 3 clear LangFile.
  if (selected > 0 && selected < static_cast<int>(form.languages.entries.size())) {
    core.LangFile = form.languages.entries[static_cast<size_t>(selected)].fileName;
  } else {
    core.LangFile.clear();
  }
}

// The form's values reach the core through WriteSettingsForm alone, so a cancelled form needs no
// undoing here.
void CancelSettingsForm(ReminderCore& core, int savedSpeed) { core.Speed = savedSpeed; }

// This formula is its own inverse, so both directions are the same subtraction: speeds 0, 1, 2
// become positions 2, 1, 0 and return unchanged. Neither function checks the range.
int SliderPositionOfSpeed(int speed) { return 2 - speed; }
int SpeedOfSliderPosition(int position) { return 2 - position; }

std::string TextFileFilter(const ReminderCore& core) {
  // Key 4001, the all-files name, is shared with the sound filter; a change to that text shows in
  // both dialogs.
  return Text(core, 4003, kStringTextFilesFilter) + "|*.txt|" + Text(core, 4001, kStringAllFilesFilter) + "|*.*||";
}

std::string SoundFileFilter(const ReminderCore& core) {
  return Text(core, 4002, kStringSoundFilesFilter) + "|*.wav|" + Text(core, 4001, kStringAllFilesFilter) + "|*.*||";
}

std::string TabCaption(const ReminderCore& core, int page) {
  // Page 0 uses key 2100 and page 7 key 2800. The string ids of the tabs must be consecutive in
  // page order, because the page index is added to the first one.
  return Text(core, 2100 + 100 * page, kStringMessagesTab + page);
}

std::string FileListDescriptionTitle(const ReminderCore& core) { return Text(core, 2501, kStringDescriptionColumn); }
std::string FileListPathTitle(const ReminderCore& core) { return Text(core, 2502, kStringPathColumn); }

std::span<const SettingsFormBinding> SettingsFormBindings() {
  // Each row sets exactly one of the two member pointers and leaves the other null, which is how
  // the dialog tells a check box from an edit. A new simple field needs one row here to be both
  // shown and read back, besides its lines in ReadSettingsForm and WriteSettingsForm.
  static constexpr SettingsFormBinding kBindings[] = {
      {kPageMessages, IDC_ONE_RUN_PER_START, &SettingsForm::oneRunPerStart, nullptr},
      {kPageMessages, IDC_NO_YESTERDAY, &SettingsForm::noYesterday, nullptr},
      {kPageMessages, IDC_SHOW_DAY, &SettingsForm::showDay, nullptr},
      {kPageMessages, IDC_THOUSAND, &SettingsForm::thousand, nullptr},
      {kPageMessages, IDC_INFORM_BEFORE, nullptr, &SettingsForm::informBefore},
      {kPageWindow, IDC_HIDDEN, &SettingsForm::hidden, nullptr},
      {kPageWindow, IDC_ONCE_A_DAY, &SettingsForm::onceADay, nullptr},
      {kPageWindow, IDC_HIDE_TIPS, &SettingsForm::hideTips, nullptr},
      {kPageWindow, IDC_GRADIENT, &SettingsForm::gradient, nullptr},
      {kPageWindow, IDC_AUTO_EXIT, &SettingsForm::autoExit, nullptr},
      {kPageWindow, IDC_EXIT_DELAY, nullptr, &SettingsForm::exitDelay},
      {kPageSounds, IDC_DATES_SOUND, nullptr, &SettingsForm::datesSound},
      {kPageSounds, IDC_EVENTS_SOUND, nullptr, &SettingsForm::eventsSound},
      {kPageScrolling, IDC_AUTO_LIST, &SettingsForm::autoList, nullptr},
      {kPageOther, IDC_USE_DESKTOP, &SettingsForm::useDesktop, nullptr},
      {kPageOther, IDC_USE_GROUP, &SettingsForm::useGroup, nullptr},
      {kPageOther, IDC_USE_STARTUP, &SettingsForm::useStartup, nullptr},
      {kPageOther, IDC_USE_SHELL, &SettingsForm::useShell, nullptr},
  };
  // The span refers to the static array, so it stays valid after the return.
  return kBindings;
}

const std::vector<SettingsControlKey>& SettingsControlKeys() {
  // Label ids such as IDC_LABEL_1 recur on several pages, so a control is identified only by page
  // and id together. The file-list pages have no rows; their column titles come from
  // FileListDescriptionTitle and FileListPathTitle.
  static const std::vector<SettingsControlKey> keys = {
      {-1, 0, 2000},
      {kPageMessages, IDC_ONE_RUN_PER_START, 2101},
      {kPageMessages, IDC_NO_YESTERDAY, 2102},
      {kPageMessages, IDC_SHOW_DAY, 2103},
      {kPageMessages, IDC_THOUSAND, 2104},
      {kPageMessages, IDC_LABEL_1, 2105},
      {kPageMessages, IDC_LABEL_2, 2106},
      {kPageWindow, IDC_HIDDEN, 2201},
      {kPageWindow, IDC_ONCE_A_DAY, 2202},
      {kPageWindow, IDC_HIDE_TIPS, 2203},
      {kPageWindow, IDC_GRADIENT, 2204},
      {kPageWindow, IDC_AUTO_EXIT, 2205},
      {kPageWindow, IDC_LABEL_1, 2206},
      {kPageSounds, IDC_LABEL_1, 2301},
      {kPageSounds, IDC_LABEL_2, 2302},
      {kPageScrolling, IDC_AUTO_LIST, 2401},
      {kPageScrolling, IDC_LABEL_1, 2402},
      {kPageScrolling, IDC_LABEL_2, 2403},
      {kPageScrolling, IDC_LABEL_3, 2404},
      {kPageOther, IDC_USE_DESKTOP, 2801},
      {kPageOther, IDC_USE_GROUP, 2802},
      {kPageOther, IDC_USE_STARTUP, 2803},
      {kPageOther, IDC_USE_SHELL, 2804},
      {kPageOther, IDC_LABEL_1, 2805},
      {-1, IDC_OK, 2001},
      {-1, IDC_CANCEL, 2002},
  };
  return keys;
}

}  // namespace qv
