// Reading the settings dialog's pages from the core and writing them back on OK.
#include "windows/settings/SettingsForm.h"

#include "engine/ReminderCore.h"
#include "engine/ShellIntegration.h"
#include "language/ControlText.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "text/LeadingNumber.h"

namespace qv {
namespace {}  // namespace

// Moves the settings between the core and the dialog's form, and supplies the tables that tie
// settings and texts to controls. ReadSettingsForm takes a copy, the dialog edits it through
// BoundText and SetBoundText, and WriteSettingsForm stores it on OK. The tables are expanded from
// engine/Settings.def, so a setting's page, control and text key are stated in one place. Speed
// goes its own way, through the slider position.
LanguageList ReadLanguageList(ReminderCore& core) {
  const std::string builtin = core.ResourceText(kStringBuiltInLanguage);
  FileSystem* files = core.Ports().files;
  // Without a file port the list holds just the built-in language, with an empty file name and
  // selected at index 0.
  if (!files) return LanguageList{{LanguageEntry{std::string(), builtin}}, 0};
  return ListLanguages(*files, core.Settings.Languages, core.Settings.LangFile, builtin);
}

LanguageList ChooseLanguagesFolder(ReminderCore& core, const std::string& folder) {
  // The folder goes straight into the core's settings, because ReadLanguageList looks for it there
  // and not in the form.
  core.Settings.Languages = folder;
  return ReadLanguageList(core);
}

SettingsForm ReadSettingsForm(ReminderCore& core) {
  SettingsForm form;
  form.languages = ReadLanguageList(core);
  // This is a copy, so edits in the form leave the core alone until WriteSettingsForm.
  form.values = core.Settings;
  form.sliderPosition = SliderPositionOfSpeed(core.Settings.Speed);
  return form;
}

int SettingsPageTemplate(int page) {
  // The order is that of the page numbers, and the three file-list pages share one template. A
  // number outside the table, such as the -1 that SettingsControlKeys uses, stands for the dialog
  // itself.
  static constexpr int kTemplates[kSettingsPageCount] = {IDD_PAGE_MESSAGES,  IDD_PAGE_WINDOW,    IDD_PAGE_SOUNDS,
                                                         IDD_PAGE_SCROLLING, IDD_PAGE_FILE_LIST, IDD_PAGE_FILE_LIST,
                                                         IDD_PAGE_FILE_LIST, IDD_PAGE_OTHER};
  return page >= 0 && page < kSettingsPageCount ? kTemplates[page] : IDD_SETTINGS;
}

// Sets a bit only for a switch whose form value differs from the core's. It must run before the
// form is stored; afterwards the two would agree and the mask would be 0.
int ShellChangeMask(const SettingsForm& form, const ReminderCore& core) {
  const Settings& now = core.Settings;
  int mask = 0;
  if (form.values.UseShell != now.UseShell) mask |= kShellAssociation;
  if (form.values.UseStartup != now.UseStartup) mask |= kShellStartup;
  if (form.values.UseGroup != now.UseGroup) mask |= kShellGroup;
  if (form.values.UseDesktop != now.UseDesktop) mask |= kShellDesktop;
  return mask;
}

void WriteSettingsForm(const SettingsForm& form, ReminderCore& core, SettingsEffects& effects) {
  // The mask compares with the values before they are stored; the integration then reads the
  // new ones.
  const int mask = ShellChangeMask(form, core);
  Settings& settings = core.Settings;
  // Only bound fields are copied, so a setting without a control keeps the core's value. The
  // pointers that are null in a row are skipped.
  for (const SettingsFormBinding& binding : SettingsFormBindings()) {
    if (binding.check) settings.*binding.check = form.values.*binding.check;
    if (binding.number) settings.*binding.number = form.values.*binding.number;
    if (binding.text) settings.*binding.text = form.values.*binding.text;
  }
  // The table has no row for the speed, as QV_CHOICE expands to nothing there, so it is stored
  // separately.
  settings.Speed = SpeedOfSliderPosition(form.sliderPosition);

  effects.ActivateTooltips(!settings.HideTips);
  // With no switch changed, the shell integration is not called at all.
  if (mask != 0) effects.ApplyShellIntegration(mask);
  effects.CommitFileLists();

  const int selected = form.languages.selected;
  // Index 0 is the built-in language, which has no file. It clears LangFile, and so does an index
  // outside the list, such as -1.
  if (selected > 0 && selected < static_cast<int>(form.languages.entries.size())) {
    settings.LangFile = form.languages.entries[static_cast<size_t>(selected)].fileName;
  } else {
    settings.LangFile.clear();
  }
}

// The caller must have saved the speed before the dialog changed it; this puts back nothing else.
void CancelSettingsForm(ReminderCore& core, ScrollSpeed savedSpeed) { core.Settings.Speed = savedSpeed; }

// The slider runs opposite to the enumeration: speed 0 sits at position 2, 1 at 1 and 2 at 0.
// SpeedOfSliderPosition does the same subtraction, so the two undo each other and must change
// together.
int SliderPositionOfSpeed(ScrollSpeed speed) { return 2 - static_cast<int>(speed); }
ScrollSpeed SpeedOfSliderPosition(int position) { return static_cast<ScrollSpeed>(2 - position); }

// Descriptions and patterns alternate between bars, and the double bar ends the list; only the
// descriptions are translated.
std::string TextFileFilter(const ReminderCore& core) {
  return core.LanguageText(kStringTextFilesFilter) + "|*.txt|" + core.LanguageText(kStringAllFilesFilter) + "|*.*||";
}

std::string SoundFileFilter(const ReminderCore& core) {
  return core.LanguageText(kStringSoundFilesFilter) + "|*.wav|" + core.LanguageText(kStringAllFilesFilter) + "|*.*||";
}

// The caption strings must have consecutive ids in page order, starting at kStringMessagesTab.
std::string TabCaption(const ReminderCore& core, int page) { return core.LanguageText(kStringMessagesTab + page); }

std::string FileListDescriptionTitle(const ReminderCore& core) { return core.LanguageText(kStringDescriptionColumn); }
std::string FileListPathTitle(const ReminderCore& core) { return core.LanguageText(kStringPathColumn); }

// A switch has neither a number nor a text, so its row gives an empty string, and SetBoundText
// leaves the form unchanged for it.
std::string BoundText(const SettingsForm& form, const SettingsFormBinding& binding) {
  if (binding.number) return std::to_string(form.values.*binding.number);
  if (binding.text) return form.values.*binding.text;
  return std::string();
}

void SetBoundText(SettingsForm& form, const SettingsFormBinding& binding, const std::string& text) {
  if (binding.number) form.values.*binding.number = LeadingNumber(text);
  if (binding.text) form.values.*binding.text = text;
}

std::span<const SettingsFormBinding> SettingsFormBindings() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<SettingsFormBinding> bindings = [] {
    // Each macro turns one line of Settings.def into a row with a single member pointer set; that
    // pointer tells a switch, a number and a text apart.
    const SettingsFormBinding rows[] = {
#define QV_SWITCH(name, byDefault, page, control, ...) \
  {kPage##page, control, &Settings::name, nullptr, nullptr, 0, 0, 0},
#define QV_NUMBER(name, byDefault, min, max, page, control, spin, spinMax, ...) \
  {kPage##page, control, nullptr, &Settings::name, nullptr, spin, min, spinMax},
#define QV_TEXT(name, page, control, ...) {kPage##page, control, nullptr, nullptr, &Settings::name, 0, 0, 0},
#define QV_CHOICE(...)  // the speed, the one choice, has the dialog's own slider
#include "engine/Settings.def"
#undef QV_SWITCH
#undef QV_NUMBER
#undef QV_TEXT
#undef QV_CHOICE
    };
    std::vector<SettingsFormBinding> bound;
    for (const SettingsFormBinding& row : rows) {
      // Settings that have no page or no control are left out, so callers need not test for them.
      if (row.page != kPageNone && row.control != 0) bound.push_back(row);
    }
    return bound;
  }();
  return bindings;
}

const std::vector<SettingsControlKey>& SettingsControlKeys() {
  static const std::vector<SettingsControlKey> keys = [] {
    // The caption first; then the texts of the settings' own controls, from the table; then
    // the other labels and the buttons.
    std::vector<SettingsControlKey> all = {{-1, 0, kSettingsCaptionKey}};
    // A switch carries its caption itself, so the key goes to its control. A number or text field
    // holds the user's value, so the key goes to the label beside it.
    const SettingsControlKey rows[] = {
#define QV_SWITCH(name, byDefault, page, control, key, ...) {kPage##page, control, key},
#define QV_NUMBER(name, byDefault, min, max, page, control, spin, spinMax, label, key, ...) {kPage##page, label, key},
#define QV_TEXT(name, page, control, label, key, ...) {kPage##page, label, key},
#define QV_CHOICE(...)
#include "engine/Settings.def"
#undef QV_SWITCH
#undef QV_NUMBER
#undef QV_TEXT
#undef QV_CHOICE
    };
    for (const SettingsControlKey& row : rows) {
      // Key 0 means the setting has no text to replace.
      if (row.page != kPageNone && row.key != 0) all.push_back(row);
    }
    // These texts belong to no setting, so Settings.def does not supply them; page -1 marks
    // controls of the dialog itself.
    all.insert(all.end(), {
                              {kPageMessages, IDC_LABEL_2, 2106},
                              {kPageScrolling, IDC_LABEL_1, 2402},
                              {kPageScrolling, IDC_LABEL_2, 2403},
                              {kPageScrolling, IDC_LABEL_3, 2404},
                              {kPageOther, IDC_LABEL_1, 2805},
                              {-1, IDC_OK, 2001},
                              {-1, IDC_CANCEL, 2002},
                          });
    return all;
  }();
  return keys;
}

}  // namespace qv
