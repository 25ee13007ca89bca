// The settings dialog's values as its pages show them, read from the core when the dialog opens
// and written back on OK; the platform-free half of the dialog.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/Settings.h"
#include "language/LanguageList.h"

namespace qv {

class ReminderCore;

// Page indices in tab order.
inline constexpr int kSettingsPageCount = 8;
enum SettingsPage : int {
  kPageNone = -1,  // a setting the pages do not show
  kPageMessages = 0,
  kPageWindow,
  kPageSounds,
  kPageScrolling,
  kPageDates,
  kPageEvents,
  kPageAphorisms,
  kPageOther,
};

// The dialog template of a page; the three file-list pages share one and make it themselves.
int SettingsPageTemplate(int page);

// What the controls of the pages hold: the settings as the check boxes and edits show them (the
// pages edit only those bound to a control, see SettingsFormBindings), the slider as its
// position (0 = slow, 2 = fast), the language list with its selected entry.
struct SettingsForm {
  Settings values;
  int sliderPosition = 1;
  LanguageList languages;  // languages.selected is the entry chosen in the drop-down list
};

// A languages folder chosen with the folder button becomes the core's Languages at once (Cancel
// does not take it back), and the language list is read anew from it, with the core's LangFile
// selected when the new folder holds it.
LanguageList ChooseLanguagesFolder(ReminderCore& core, const std::string& folder);

// The form as the dialog opens on the core's settings, with the language list of the core's
// languages folder.
SettingsForm ReadSettingsForm(ReminderCore& core);

// The language list of the core's Languages folder with the core's LangFile selected (the
// built-in entry when no file of that name names itself).
LanguageList ReadLanguageList(ReminderCore& core);

// The effects of OK beyond the core's members, in the order they happen, after the bound settings
// are written.
class SettingsEffects {
 public:
  virtual ~SettingsEffects() = default;
  // The main window's tooltips on (true) or off.
  virtual void ActivateTooltips(bool active) = 0;
  // Only called with a mask that is not zero.
  virtual void ApplyShellIntegration(int changeMask) = 0;
  // The three file-list pages write their working copies into the core.
  virtual void CommitFileLists() = 0;
};

// The change mask of the four shell switches: a bit for each switch whose box differs from the
// core's current value.
int ShellChangeMask(const SettingsForm& form, const ReminderCore& core);

// OK: every bound setting of the form into the core, then the speed, the tooltips, the shell
// integration of the switches that changed, the file lists and the language.
void WriteSettingsForm(const SettingsForm& form, ReminderCore& core, SettingsEffects& effects);

// Cancel: the speed back to the value it had when the dialog opened.
void CancelSettingsForm(ReminderCore& core, ScrollSpeed savedSpeed);

// The slider position for a speed (0 fastest .. 2 slowest) and back.
int SliderPositionOfSpeed(ScrollSpeed speed);
ScrollSpeed SpeedOfSliderPosition(int position);

// The file-dialog filters, "name|pattern|name|pattern||", names from the language file or the
// string table.
std::string TextFileFilter(const ReminderCore& core);
std::string SoundFileFilter(const ReminderCore& core);

// The caption of tab index, and the two column titles of the file-list pages.
std::string TabCaption(const ReminderCore& core, int page);
std::string FileListDescriptionTitle(const ReminderCore& core);
std::string FileListPathTitle(const ReminderCore& core);

// A control of a page bound to a setting of the form, one for each row of engine/Settings.def
// that names a control: a check box to a switch, an edit to a number or a text. The speed slider
// and the language list are bound by the dialog itself.
struct SettingsFormBinding {
  int page;
  int control;
  bool Settings::*check;        // or null
  int Settings::*number;        // or null
  std::string Settings::*text;  // or null
  int spin;                     // the spin box beside a number's edit, or 0
  int spinMin;                  // and its range
  int spinMax;
};
std::span<const SettingsFormBinding> SettingsFormBindings();

// The text an edit shows for its setting, and the setting from a text typed into it: a number
// by the leading-number rule, as typed, without clamping.
std::string BoundText(const SettingsForm& form, const SettingsFormBinding& binding);
void SetBoundText(SettingsForm& form, const SettingsFormBinding& binding, const std::string& text);

// The language key of the dialog's caption (the template's text is the built-in one).
inline constexpr int kSettingsCaptionKey = 2000;

// A control whose text the language file replaces: page index (-1 for the dialog itself),
// control id (0 for the dialog's caption) and language key.
struct SettingsControlKey {
  int page;
  int control;
  int key;
};
const std::vector<SettingsControlKey>& SettingsControlKeys();

}  // namespace qv
