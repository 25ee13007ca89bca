// The settings dialog's form: what it reads from the core, what OK writes back and in which
// order, the shell-integration mask, the slider, the filters and captions.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "resources/ResourceIds.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"
#include "windows/settings/SettingsForm.h"

namespace qv {
namespace {

using test::MemoryFileSystem;
using test::MemoryRegistry;
using test::U;

// A core on in-memory ports. The core is given pointers to the registry, the files and the
// strings, so these are declared before it: members are destroyed in reverse order, and the core
// goes first.
struct Fixture {
  MemoryRegistry registry;
  MemoryFileSystem files;
  BuiltinStringSource strings;
  std::unique_ptr<ReminderCore> core;
  Fixture() {
    CorePorts ports{&registry, &files, &strings, nullptr, "C:\\QV\\quilvesp.exe"};
    core = std::make_unique<ReminderCore>(ports);
    // Two files that name themselves give a list of three entries with the built-in language at
    // index 0. Several tests count on that size.
    files.files["C:\\Lang\\english.lng"] = "1000=English\r\n";
    files.files["C:\\Lang\\german.lng"] = "1000=Deutsch\r\n";
    core->Settings.Languages = "C:\\Lang";
  }
  // Loads a language file and switches it on only once the load has succeeded. A failed ASSERT
  // leaves just this function, not the calling test, which then goes on with the built-in texts.
  void UseLanguage(const std::string& text) {
    files.files["C:\\Lang\\test.lng"] = text;
    ASSERT_TRUE(core->Language.Text.LoadLanguageFile(files, "C:\\Lang\\test.lng"));
    core->Language.Text.LanguageInUse = true;
  }
};

// Records the effects of OK with a few core values at the moment of each call, so that the
// order of the writes is visible.
struct Effect {
  enum Kind { Tooltips, Shell, Commit } kind;
  // Tooltips record 1 or 0, Shell records its mask, and Commit has nothing to report and records
  // 0.
  int value;  // active flag or mask
  int noYesterday, autoList, useShell, informBefore, speed;
  std::string langFile;
};

class RecordingEffects final : public SettingsEffects {
 public:
  // Keeps a reference to the core and reads it again at every call, so the core must outlive the
  // recorder.
  explicit RecordingEffects(const ReminderCore& core) : core_(core) {}
  void ActivateTooltips(bool active) override { Record(Effect::Tooltips, active ? 1 : 0); }
  void ApplyShellIntegration(int mask) override { Record(Effect::Shell, mask); }
  void CommitFileLists() override { Record(Effect::Commit, 0); }
  std::vector<Effect> calls;
  // Gives the masks in the order of the calls. An empty result means the integration was not
  // called, which differs from a call with mask 0, as that would give one element.
  std::vector<int> ShellMasks() const {
    std::vector<int> masks;
    for (const Effect& e : calls) {
      if (e.kind == Effect::Shell) masks.push_back(e.value);
    }
    return masks;
  }

 private:
  // Copies the settings at this moment. Reading them after WriteSettingsForm has returned would
  // show the final values and hide the order of the writes.
  void Record(Effect::Kind kind, int value) {
    calls.push_back(Effect{kind, value, core_.Settings.NoYesterday, core_.Settings.AutoList, core_.Settings.UseShell,
                           core_.Settings.InformBefore, static_cast<int>(core_.Settings.Speed),
                           core_.Settings.LangFile});
  }
  const ReminderCore& core_;
};

// Every setting the dialog edits, for before/after comparisons.
struct Snapshot {
  // Switches and numbers share one vector and are told apart by position alone, so two snapshots
  // compare correctly because both come from Take.
  std::vector<int> numbers;
  std::vector<std::string> texts;
  bool operator==(const Snapshot&) const = default;
};

// A setting missing from these two lists is not compared, so a new setting of the dialog has to be
// added here or a change to it goes unnoticed.
Snapshot Take(const ReminderCore& c) {
  return Snapshot{
      {c.Settings.OneRunPerStart, c.Settings.NoYesterday, c.Settings.ShowDay, c.Settings.Thousand,
       c.Settings.InformBefore, c.Settings.Hidden, c.Settings.OnceADay, c.Settings.HideTips, c.Settings.Gradient,
       c.Settings.AutoExit, c.Settings.ExitDelay, c.Settings.AutoList, static_cast<int>(c.Settings.Speed),
       c.Settings.UseDesktop, c.Settings.UseGroup, c.Settings.UseStartup, c.Settings.UseShell},
      {c.Settings.DatesSound, c.Settings.EventsSound, c.Settings.LangFile, c.Settings.Languages}};
}

// Sets the on/off settings through pointers to bool. The numbers, the speed, the sounds and the
// language keep their values, and a new switch needs its own place in the list.
void SetEverything(ReminderCore& c, bool flag) {
  for (bool* member : {&c.Settings.OneRunPerStart, &c.Settings.NoYesterday, &c.Settings.ShowDay, &c.Settings.Thousand,
                       &c.Settings.Hidden, &c.Settings.OnceADay, &c.Settings.HideTips, &c.Settings.Gradient,
                       &c.Settings.AutoExit, &c.Settings.AutoList, &c.Settings.UseDesktop, &c.Settings.UseGroup,
                       &c.Settings.UseStartup, &c.Settings.UseShell}) {
    *member = flag;
  }
}

TEST(SettingsForm, OkWithoutChangesKeepsEverySettingAndCallsNoShellIntegration) {
  struct Row {
    const char* name;
    int flags, informBefore, exitDelay, speed;
    const char* langFile;
  } rows[] = {
      {"defaults", 0, 20, 45, 1, ""},
      {"everything on, fastest", 1, 0, 5, 0, "german.lng"},
      {"slowest, a typed 300 kept from earlier", 0, 364, 300, 2, "english.lng"},
  };
  for (const Row& row : rows) {
    Fixture f;
    // This comes before the single assignments, which then fill in what the switches do not cover.
    SetEverything(*f.core, row.flags);
    f.core->Settings.InformBefore = row.informBefore;
    f.core->Settings.ExitDelay = row.exitDelay;
    f.core->Settings.Speed = static_cast<ScrollSpeed>(row.speed);
    f.core->Settings.LangFile = row.langFile;
    f.core->Settings.DatesSound = "C:\\Sounds\\dates.wav";
    // Taken after the set-up and before the form is read, so a change made by either reading or
    // writing the form would show in the comparison.
    const Snapshot before = Take(*f.core);

    RecordingEffects effects(*f.core);
    WriteSettingsForm(ReadSettingsForm(*f.core), *f.core, effects);

    EXPECT_TRUE(Take(*f.core) == before) << row.name;
    EXPECT_TRUE(effects.ShellMasks().empty()) << row.name;
    // With no shell switch changed, two effects remain: the tooltips and the commit of the lists.
    // The size is asserted because the lines below index the vector.
    ASSERT_EQ(effects.calls.size(), 2u) << row.name;
    EXPECT_EQ(effects.calls[0].kind, Effect::Tooltips) << row.name;
    EXPECT_EQ(effects.calls[0].value, row.flags ? 0 : 1) << row.name;  // HideTips 1 switches them off
    EXPECT_EQ(effects.calls[1].kind, Effect::Commit) << row.name;
  }
}

TEST(SettingsForm, OkWithoutChangesEmptiesALangFileThatIsNoLongerInTheFolder) {
  Fixture f;
  // The folder holds only english.lng and german.lng, so the name matches no entry and the
  // selection falls back to 0. That entry has an empty file name, and OK stores it in place of
  // "gone.lng".
  f.core->Settings.LangFile = "gone.lng";
  SettingsForm form = ReadSettingsForm(*f.core);
  EXPECT_EQ(form.languages.selected, 0);
  ASSERT_EQ(form.languages.entries.size(), 3u);
  EXPECT_EQ(form.languages.entries[0].displayName, "Russian");

  RecordingEffects effects(*f.core);
  WriteSettingsForm(form, *f.core, effects);
  EXPECT_EQ(f.core->Settings.LangFile, "");
  EXPECT_TRUE(effects.ShellMasks().empty());
}

TEST(SettingsForm, TheSelectedLanguageEntryGivesLangFile) {
  Fixture f;
  SettingsForm form = ReadSettingsForm(*f.core);
  ASSERT_EQ(form.languages.entries.size(), 3u);
  // The same form and core serve each pass, so every write has to replace the name stored by the
  // one before.
  for (int index = 1; index < 3; ++index) {
    form.languages.selected = index;
    RecordingEffects effects(*f.core);
    WriteSettingsForm(form, *f.core, effects);
    EXPECT_EQ(f.core->Settings.LangFile, form.languages.entries[static_cast<size_t>(index)].fileName);
  }
  // The loop has left the last file's name in the core, so an empty LangFile here shows that the
  // built-in entry really clears it.
  form.languages.selected = 0;
  RecordingEffects effects(*f.core);
  WriteSettingsForm(form, *f.core, effects);
  EXPECT_EQ(f.core->Settings.LangFile, "");
}

TEST(SettingsForm, AChosenLanguagesFolderIsTakenAtOnceAndKeepsTheFileInUseWhereItIs) {
  Fixture f;
  // Both folders hold a german.lng but with different display names. Finding "Deutsch (more)"
  // selected proves that the match goes by file name and that the name was read from the new
  // folder.
  f.files.files["D:\\More\\french.lng"] = "1000=Francais\r\n";
  f.files.files["D:\\More\\german.lng"] = "1000=Deutsch (more)\r\n";
  f.core->Settings.LangFile = "german.lng";

  const LanguageList list = ChooseLanguagesFolder(*f.core, "D:\\More");
  // No form has been written yet: choosing the folder stores it in the core by itself, without
  // waiting for OK.
  EXPECT_EQ(f.core->Settings.Languages, "D:\\More");
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].fileName, "");  // the built-in language first
  EXPECT_EQ(list.entries[static_cast<size_t>(list.selected)].displayName, "Deutsch (more)");

  // A folder without the file in use selects the built-in entry; Cancel does not bring the
  // earlier folder back.
  const LanguageList empty = ChooseLanguagesFolder(*f.core, "E:\\None");
  EXPECT_EQ(empty.entries.size(), 1u);
  EXPECT_EQ(empty.selected, 0);
  // Cancel is handed the speed and nothing else to restore, so the folder chosen last stays.
  CancelSettingsForm(*f.core, f.core->Settings.Speed);
  EXPECT_EQ(f.core->Settings.Languages, "E:\\None");
}

// The bits are 1 for the association, 2 for start-up, 4 for the group and 8 for the desktop. A bit
// says that a switch differs from the core, not which way it went: with 1, 0, 1, 0 before and off,
// on, off, on in the boxes all four differ, giving 1 + 2 + 4 + 8 = 15.
TEST(SettingsForm, ShellSwitchesGiveOneCallWithTheBitsOfTheChangedOnes) {
  struct Row {
    const char* name;
    int shell, startup, group, desktop;  // the core's values before
    bool boxShell, boxStartup, boxGroup, boxDesktop;
    int mask;
  } rows[] = {
      {"association ticked", 0, 0, 0, 0, true, false, false, false, 1},
      {"start-up and desktop ticked", 0, 0, 0, 0, false, true, false, true, 2 | 8},
      {"group unticked, others kept on", 1, 1, 1, 1, true, true, false, true, 4},
      {"all four turned over", 1, 0, 1, 0, false, true, false, true, 15},
      {"nothing changed while on", 1, 1, 1, 1, true, true, true, true, 0},
  };
  for (const Row& row : rows) {
    Fixture f;
    f.core->Settings.UseShell = row.shell;
    f.core->Settings.UseStartup = row.startup;
    f.core->Settings.UseGroup = row.group;
    f.core->Settings.UseDesktop = row.desktop;
    SettingsForm form = ReadSettingsForm(*f.core);
    form.values.UseShell = row.boxShell;
    form.values.UseStartup = row.boxStartup;
    form.values.UseGroup = row.boxGroup;
    form.values.UseDesktop = row.boxDesktop;
    // The mask must be asked for before the form is written. Writing copies the boxes into the
    // core, and from then on the two no longer differ.
    EXPECT_EQ(ShellChangeMask(form, *f.core), row.mask) << row.name;

    RecordingEffects effects(*f.core);
    WriteSettingsForm(form, *f.core, effects);
    // A mask of 0 has to mean no call at all, not a call with 0. The recorder can tell these
    // apart.
    if (row.mask == 0) {
      EXPECT_TRUE(effects.ShellMasks().empty()) << row.name;
    } else {
      // Several changed switches still make one call with the bits combined, so the vector holds
      // exactly one mask.
      EXPECT_EQ(effects.ShellMasks(), std::vector<int>{row.mask}) << row.name;
    }
    EXPECT_EQ(f.core->Settings.UseShell, row.boxShell ? 1 : 0) << row.name;
    EXPECT_EQ(f.core->Settings.UseStartup, row.boxStartup ? 1 : 0) << row.name;
    EXPECT_EQ(f.core->Settings.UseGroup, row.boxGroup ? 1 : 0) << row.name;
    EXPECT_EQ(f.core->Settings.UseDesktop, row.boxDesktop ? 1 : 0) << row.name;
  }
}

TEST(SettingsForm, TickingAndUntickingTheAssociationLeavesTheMaskAtZero) {
  Fixture f;
  SettingsForm form = ReadSettingsForm(*f.core);
  // The mask comes from comparing the form with the core when OK is applied, not from counting
  // clicks, so a box that ends where it began adds no bit.
  form.values.UseShell = true;
  form.values.UseShell = false;
  RecordingEffects effects(*f.core);
  WriteSettingsForm(form, *f.core, effects);
  EXPECT_TRUE(effects.ShellMasks().empty());
}

TEST(SettingsForm, OkWritesTheSettingsThenTheTooltipsTheShellTheListsAndTheLanguage) {
  Fixture f;
  f.core->Settings.LangFile = "english.lng";
  // The form is read while english.lng is in use and the changes are made in the form alone. The
  // core keeps the old values until WriteSettingsForm runs, which lets the recorder show when each
  // one arrives.
  SettingsForm form = ReadSettingsForm(*f.core);
  form.values.NoYesterday = true;
  form.values.AutoList = true;
  form.values.UseShell = true;
  form.values.InformBefore = 7;
  // Position 2 is the right end of the slider and becomes speed 2 - 2 = 0, the value expected in
  // each effect below.
  form.sliderPosition = 2;
  // Choosing the built-in entry gives LangFile a new, empty value, so the moment of that write can
  // be seen.
  form.languages.selected = 0;
  RecordingEffects effects(*f.core);
  WriteSettingsForm(form, *f.core, effects);

  ASSERT_EQ(effects.calls.size(), 3u);
  EXPECT_EQ(effects.calls[0].kind, Effect::Tooltips);
  EXPECT_EQ(effects.calls[1].kind, Effect::Shell);
  EXPECT_EQ(effects.calls[2].kind, Effect::Commit);
  for (const Effect& effect : effects.calls) {  // every setting of the pages is in before the first
    EXPECT_EQ(effect.noYesterday, 1);
    EXPECT_EQ(effect.autoList, 1);
    EXPECT_EQ(effect.useShell, 1);  // the integration sees the new switch
    EXPECT_EQ(effect.informBefore, 7);
    EXPECT_EQ(effect.speed, 0);
    EXPECT_EQ(effect.langFile, "english.lng");  // the language last
  }
  // The commit, the last effect, still saw "english.lng". The name is empty only now, so it was
  // written after all the effects had run.
  EXPECT_EQ(f.core->Settings.LangFile, "");
}

TEST(SettingsForm, NumbersAreTakenAsTypedByTheLeadingNumberRule) {
  // The digits at the start count, after any leading blanks: "12abc" gives 12, "0042" gives 42,
  // and a text without digits gives 0. OK does not clip the result, so 999 is stored as 999 in
  // both fields.
  struct Row {
    const char* typed;
    int value;
  } rows[] = {{"300", 300}, {"999", 999}, {"", 0}, {"12abc", 12}, {"0", 0}, {"  8", 8}, {"0042", 42}};
  for (const Row& row : rows) {
    Fixture f;
    SettingsForm form = ReadSettingsForm(*f.core);
    // The number fields are found through the binding table, so the text takes the same way into
    // the form as for any bound edit. Both numeric settings are then checked for the same value.
    for (const SettingsFormBinding& binding : SettingsFormBindings()) {
      if (binding.number) SetBoundText(form, binding, row.typed);
    }
    RecordingEffects effects(*f.core);
    WriteSettingsForm(form, *f.core, effects);
    EXPECT_EQ(f.core->Settings.ExitDelay, row.value) << '"' << row.typed << '"';
    EXPECT_EQ(f.core->Settings.InformBefore, row.value) << '"' << row.typed << '"';
  }
}

TEST(SettingsForm, SliderEndsAndSpeed) {
  // Position and speed mirror each other as position = 2 - speed: speed 0 gives 2, 1 gives 1 and 2
  // gives 0.
  struct Row {
    int speed, position;
  } rows[] = {{0, 2}, {1, 1}, {2, 0}};  // right end fastest, left end slowest
  for (const Row& row : rows) {
    Fixture f;
    f.core->Settings.Speed = static_cast<ScrollSpeed>(row.speed);
    EXPECT_EQ(ReadSettingsForm(*f.core).sliderPosition, row.position) << row.speed;

    // Writing is tested on a second core, so the expected speed cannot be left over from the
    // reading half, and an error made alike in both directions does not cancel out.
    Fixture g;
    SettingsForm form = ReadSettingsForm(*g.core);
    form.sliderPosition = row.position;
    RecordingEffects effects(*g.core);
    WriteSettingsForm(form, *g.core, effects);
    EXPECT_EQ(static_cast<int>(g.core->Settings.Speed), row.speed) << row.position;
  }
}

TEST(SettingsForm, ReadTakesEveryPageFromTheCore) {
  Fixture f;
  f.core->Settings.ShowDay = true;
  f.core->Settings.HideTips = true;
  f.core->Settings.UseGroup = true;
  f.core->Settings.InformBefore = 364;
  f.core->Settings.ExitDelay = 99;
  f.core->Settings.DatesSound = "C:\\a.wav";
  f.core->Settings.EventsSound = "C:\\b.wav";
  f.core->Settings.LangFile = "german.lng";
  const SettingsForm form = ReadSettingsForm(*f.core);
  EXPECT_TRUE(form.values.ShowDay);
  // Settings that were not switched on are checked as well, so a form field filled from the wrong
  // setting shows up.
  EXPECT_FALSE(form.values.Thousand);
  EXPECT_TRUE(form.values.HideTips);
  EXPECT_FALSE(form.values.Hidden);
  EXPECT_TRUE(form.values.UseGroup);
  EXPECT_FALSE(form.values.UseShell);
  EXPECT_EQ(form.values.InformBefore, 364);
  EXPECT_EQ(form.values.ExitDelay, 99);
  EXPECT_EQ(form.values.DatesSound, "C:\\a.wav");
  EXPECT_EQ(form.values.EventsSound, "C:\\b.wav");
  // Index 0 would be the built-in language and a negative one no entry, so this has to hold before
  // the index is used.
  ASSERT_GT(form.languages.selected, 0);
  EXPECT_EQ(form.languages.entries[static_cast<size_t>(form.languages.selected)].displayName, "Deutsch");
}

TEST(SettingsForm, CancelPutsTheSpeedBack) {
  Fixture f;
  f.core->Settings.Speed = ScrollSpeed::Slowest;
  // The caller keeps the earlier speed and hands it back on Cancel, because the core holds the new
  // one by then and has no copy of the old.
  const ScrollSpeed saved = f.core->Settings.Speed;
  f.core->Settings.Speed = ScrollSpeed::Fastest;
  f.core->Settings.ShowDay = true;
  CancelSettingsForm(*f.core, saved);
  EXPECT_EQ(f.core->Settings.Speed, ScrollSpeed::Slowest);
  // The speed is all that Cancel restores: a switch changed directly in the core stays changed.
  EXPECT_EQ(f.core->Settings.ShowDay, 1);
}

TEST(SettingsForm, FiltersCaptionsAndTitlesFromTheStringTable) {
  Fixture f;
  // A filter is a row of label|pattern pairs closed by "||". Both filters end with the same pair
  // for all files and differ in the first one.
  EXPECT_EQ(TextFileFilter(*f.core), U("Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*||"));
  EXPECT_EQ(SoundFileFilter(*f.core), U("Звуковые файлы (*.wav)|*.wav|Все файлы (*.*)|*.*||"));
  const char* tabs[] = {"Сообщения", "Окно", "Звуки", "Прокрутка", "Даты", "События", "Афоризмы", "Прочее"};
  // The array is in page order, so a page that is moved or inserted has to move here too.
  for (int page = 0; page < kSettingsPageCount; ++page) EXPECT_EQ(TabCaption(*f.core, page), U(tabs[page])) << page;
  EXPECT_EQ(FileListDescriptionTitle(*f.core), U("Описание"));
  EXPECT_EQ(FileListPathTitle(*f.core), U("Путь"));
}

TEST(SettingsForm, ALanguageFileReplacesTheTextsItHoldsAndLeavesTheOthers) {
  Fixture f;
  // The numbers are text keys: 2300 and 2800 are tab captions, 2502 the path column, 4001 the
  // label for all files and 4002 the one for sounds. The messages tab, the description column and
  // the text-file label are left out on purpose.
  f.UseLanguage("1000=Test\r\n2300=Sounds\r\n2800=Other\r\n2502=Path\r\n4001=All files\r\n4002=Waves\r\n");
  EXPECT_EQ(TabCaption(*f.core, kPageSounds), "Sounds");
  EXPECT_EQ(TabCaption(*f.core, kPageOther), "Other");
  EXPECT_EQ(TabCaption(*f.core, kPageMessages), U("Сообщения"));
  EXPECT_EQ(FileListDescriptionTitle(*f.core), U("Описание"));
  EXPECT_EQ(FileListPathTitle(*f.core), "Path");
  EXPECT_EQ(SoundFileFilter(*f.core), "Waves|*.wav|All files|*.*||");
  // The fallback works text by text, even inside one filter: the first label is still the built-in
  // one, while the second comes from the language file.
  EXPECT_EQ(TextFileFilter(*f.core), U("Текстовые файлы (*.txt)|*.txt|All files|*.*||"));
}

TEST(SettingsForm, ControlKeysNameEachControlOnce) {
  // Ids repeat across pages (the labels, ...), never within one; keys never repeat.
  std::vector<std::pair<int, int>> controls;
  std::vector<int> keys;
  // Each row is compared with the rows before it and then added, so every pair is checked once. A
  // control counts as repeated only when page and number both match.
  for (const SettingsControlKey& k : SettingsControlKeys()) {
    for (const auto& seen : controls) EXPECT_FALSE(seen.first == k.page && seen.second == k.control) << k.key;
    for (int key : keys) EXPECT_NE(key, k.key);
    controls.emplace_back(k.page, k.control);
    keys.push_back(k.key);
  }
  EXPECT_EQ(SettingsControlKeys().front().key, 2000);  // the caption comes first
}

// The controls of every dialog template in the settings dialog's scripts, by template number:
// (statement, control number) read from the scripts and the shared number header.
using Templates = std::map<int, std::set<std::pair<std::string, int>>>;

std::string ReadSource(const std::string& relative) {
  // The path climbs two folders from the test data directory. A file that cannot be opened gives
  // an empty string and no error here, so it is the count of templates in the test below that
  // reveals a missing script.
  std::ifstream in(std::string(QV_TEST_DATA) + "/../../" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Templates ReadTemplates() {
  // IDOK and IDCANCEL are defined by the Windows headers rather than by the project's, and -1 is
  // written in scripts as a plain number, so these three are entered by hand.
  std::map<std::string, int> numbers = {{"IDOK", 1}, {"IDCANCEL", 2}, {"-1", -1}};
  const std::string header = ReadSource("resources/ResourceIds.h");
  const std::regex define(R"(#define (\w+) (\d+))");
  for (std::sregex_iterator m(header.begin(), header.end(), define), end; m != end; ++m)
    numbers[(*m)[1]] = std::stoi((*m)[2]);
  Templates templates;
  // The first pattern takes the name in front of DIALOG at the start of a line. The second takes
  // an indented statement, skips a quoted caption if there is one, and captures the number or name
  // before the next comma: LTEXT "Name", IDC_X, gives LTEXT and IDC_X, and an EDITTEXT without a
  // caption works as well.
  const std::regex start(R"(^(\w+) DIALOG)"), control(R"(^\s+(\w+)\s+(?:\"[^\"]*\",\s*)?(-?\w+),)");
  for (const char* script : {"resources/dialogs/settings.rc", "resources/dialogs/filelist.rc"}) {
    std::istringstream lines(ReadSource(script));
    // Zero means that no template has begun in this script, so indented lines before the first
    // DIALOG are passed over.
    int current = 0;
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_search(line, m, start)) {
        // at() throws when a dialog's name has no number, while a control line whose name is not
        // in the map is skipped.
        current = numbers.at(m[1]);
      } else if (current && std::regex_search(line, m, control) && numbers.count(m[2])) {
        // The entries form a set, so several labels with the same statement and the number -1
        // leave just one.
        templates[current].emplace(m[1], numbers.at(m[2]));
      }
    }
  }
  return templates;
}

// Turns the page into its template number and searches that template; -1 as the page stands for
// the dialog itself. Without a statement any kind of control with the number will do, and a
// template that was not read gives false.
bool HasControl(const Templates& templates, int page, int control, const char* statement = nullptr) {
  auto t = templates.find(SettingsPageTemplate(page));
  if (t == templates.end()) return false;
  for (const auto& [kind, number] : t->second)
    if (number == control && (!statement || kind == statement)) return true;
  return false;
}

TEST(SettingsForm, EveryBoundControlIsOnItsPageAsABoxOrAnEdit) {
  const Templates templates = ReadTemplates();
  ASSERT_EQ(templates.size(), 7u);  // the dialog, five pages, the file-list page
  std::set<std::pair<int, int>> controls;
  // The settings told apart by where they lie in a form.
  SettingsForm form;
  // Gives a field's distance in bytes from the start of the form. Bindings point to members of
  // different types, which cannot share one ordered set, but their offsets can.
  auto offset = [&](const auto& field) {
    return reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&form);
  };
  std::set<std::ptrdiff_t> checks, edits;
  for (const SettingsFormBinding& b : SettingsFormBindings()) {
    // A binding to a switch must sit on a check box, and one to a number or a text on an edit.
    EXPECT_TRUE(HasControl(templates, b.page, b.control, b.check ? "AUTOCHECKBOX" : "EDITTEXT"))
        << "page " << b.page << ", control " << b.control;
    EXPECT_TRUE(controls.emplace(b.page, b.control).second) << "control " << b.control << " bound twice";
    // Each !! turns a member pointer into 0 or 1, so the sum counts the settings of the row. The
    // choice below relies on it being 1: it tries the check, then the number, and takes the text
    // for what remains.
    EXPECT_EQ(!!b.check + !!b.number + !!b.text, 1) << "control " << b.control << " needs exactly one setting";
    const bool unique = b.check    ? checks.insert(offset(form.values.*b.check)).second
                        : b.number ? edits.insert(offset(form.values.*b.number)).second
                                   : edits.insert(offset(form.values.*b.text)).second;
    EXPECT_TRUE(unique) << "control " << b.control << " shares its setting";
    // Zero means the edit has no up-down beside it. Where there is one, the scripts declare it
    // with the general CONTROL statement.
    if (b.spin) {
      EXPECT_TRUE(HasControl(templates, b.page, b.spin, "CONTROL")) << "spin box " << b.spin;
    }
  }
  for (const SettingsControlKey& k : SettingsControlKeys()) {
    // The caption is the dialog's own title and not a control, so no template line could match it.
    if (k.page < 0 && k.control == 0) continue;  // the caption
    EXPECT_TRUE(HasControl(templates, k.page, k.control)) << "language key " << k.key;
  }
}

// Every check box and edit of the pages shows a setting, and every text of the dialog and its
// pages has a language key: a control added to a template without its row of the settings
// table (or its key) shows here.
TEST(SettingsForm, EveryBoxEditAndTextOfTheTemplatesIsBound) {
  const Templates templates = ReadTemplates();
  auto bound = [](int page, int control) {
    for (const SettingsFormBinding& b : SettingsFormBindings())
      if (b.page == page && b.control == control) return true;
    return false;
  };
  auto keyed = [](int page, int control) {
    for (const SettingsControlKey& k : SettingsControlKeys())
      if (k.page == page && k.control == control) return true;
    return false;
  };
  int boxes = 0;
  for (int page = 0; page < kSettingsPageCount; ++page) {
    if (SettingsPageTemplate(page) == IDD_PAGE_FILE_LIST) continue;  // made by its own page
    // at() throws if a page's template was not read, so a page cannot drop out of the check
    // silently.
    for (const auto& [statement, control] : templates.at(SettingsPageTemplate(page))) {
      if (statement == "AUTOCHECKBOX" || statement == "EDITTEXT") {
        EXPECT_TRUE(bound(page, control)) << "page " << page << ", control " << control;
        ++boxes;
      }
      // A check box is tested twice, for its setting and for its key, because it has both a value
      // and a caption. An edit shows no fixed text and needs no key.
      if (statement == "AUTOCHECKBOX" || statement == "LTEXT" || statement == "RTEXT" || statement == "GROUPBOX") {
        EXPECT_TRUE(keyed(page, control)) << "page " << page << ", control " << control;
      }
    }
  }
  // Guards against an empty pass: if the patterns stopped matching boxes and edits, the loop would
  // check none of them and still succeed.
  EXPECT_GT(boxes, 0);
  // Of the dialog's own template only the push buttons are checked here, and their keys are filed
  // under page -1.
  for (const auto& [statement, control] : templates.at(IDD_SETTINGS)) {
    if (statement == "DEFPUSHBUTTON" || statement == "PUSHBUTTON") {
      EXPECT_TRUE(keyed(-1, control)) << control;
    }
  }
}

}  // namespace
}  // namespace qv
