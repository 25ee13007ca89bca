// The settings store: defaults, clamps on read, string limits, the numbered lists.
#include <gtest/gtest.h>

#include "engine/ReminderCore.h"
#include "engine/StoredSettings.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"

namespace qv {
namespace {

using test::MemoryFileSystem;
using test::MemoryRegistry;

// Runs ReminderCore's settings code against an in-memory registry and file system, so a test can
// seed raw values, load or save, and then look at the exact bytes left behind. Each test builds
// its own Fixture and so starts from an empty registry. Values have to be seeded before the load
// that is to see them, and a save writes what the core's public members hold at that moment. The
// last two tests use the same fixture for helpers that work on paths and key trees.
const std::string kKey = "SOFTWARE\\Vornell\\Q!v\\3.x";
constexpr RegistryRoot kHKCU = RegistryRoot::CurrentUser;

// The core is given pointers to the registry, files and strings of this object. It is declared
// last so that it is destroyed first, while they still exist.
struct Fixture {
  MemoryRegistry registry;
  MemoryFileSystem files;
  BuiltinStringSource strings;
  std::unique_ptr<ReminderCore> core;
  Fixture() { Rebuild(); }
  // Puts a fresh core over the same registry, much like a restart of the program: what was saved
  // stays, what was only in memory is gone.
  void Rebuild() {
    // The path at the end is the program's own. It comes back below as the stored Location and as
    // the folder that ProgramFolderPath puts before a name.
    CorePorts ports{&registry, &files, &strings, nullptr, "C:\\Program Files\\QV\\quilvesp.exe"};
    core = std::make_unique<ReminderCore>(ports);
  }
};

TEST(SettingsStore, FirstRunWithoutKeyKeepsDefaultsAndSaveCreatesEveryValue) {
  Fixture f;
  EXPECT_FALSE(f.core->LoadSettings());
  EXPECT_EQ(f.core->Settings.ExitDelay, 45);
  EXPECT_EQ(f.core->Settings.InformBefore, 20);
  EXPECT_EQ(f.core->Settings.Speed, ScrollSpeed::Middle);
  EXPECT_EQ(f.core->Settings.IsDefault, 1);
  EXPECT_TRUE(f.core->Files.DatesFiles.empty());

  f.core->SaveSettings(10, 11, 2001);
  const char* names[] = {"UseShell",  "UseGroup",       "UseStartup", "UseDesktop",  "Location",   "Languages",
                         "LangFile",  "Skin",           "DatesSound", "EventsSound", "WindowPosX", "WindowPosY",
                         "AutoExit",  "AutoList",       "IsDefault",  "Hidden",      "HideTips",   "NoYesterday",
                         "OnceADay",  "OneRunPerStart", "ShowDay",    "Gradient",    "Thousand",   "RunPos",
                         "ExitDelay", "InformBefore",   "Speed",      "LastDay",     "LastMonth",  "LastYear"};
  for (const char* name : names) EXPECT_TRUE(f.registry.Has(kHKCU, kKey, name)) << name;
  EXPECT_FALSE(f.registry.Has(kHKCU, kKey, "DatesFile001"));
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "Location"), "C:\\Program Files\\QV\\quilvesp.exe");
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "ExitDelay"), std::string("\x2d\0\0\0", 4));
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "LastYear"), std::string("\xd1\x07\0\0", 4));
  EXPECT_EQ(f.registry.Find(kHKCU, kKey)->values["Skin"].kind, ValueKind::String);
  EXPECT_EQ(f.registry.Find(kHKCU, kKey)->values["Speed"].kind, ValueKind::Binary);
}

struct NumberCase {
  const char* name;
  int stored;
  int expected;
};

// A number or switch of the settings by its value name, as a number.
int NumberOf(const Settings& settings, const std::string& name) {
  for (const StoredSetting& row : StoredSettingTable()) {
    if (name != row.name) continue;
    if (row.number) return row.number(settings);
  }
  ADD_FAILURE() << name << " is no number of the settings table";
  return -1;
}

TEST(SettingsStore, NumbersAreClampedOnReadOnly) {
  const NumberCase cases[] = {
      {"InformBefore", 400, 364}, {"InformBefore", -5, 0},    {"InformBefore", 30, 30},
      {"ExitDelay", 3, 5},        {"ExitDelay", 100, 99},     {"Speed", 7, 2},
      {"Speed", -1, 0},           {"WindowPosX", -200, -200}, {"WindowPosY", 5000, 5000},
      {"RunPos", 123456, 123456}, {"RunPos", -7, -7},         {"AutoList", 5, 1},
      {"IsDefault", 0, 0},        {"IsDefault", -3, 0},       {"Thousand", 2, 1},
  };
  for (const NumberCase& c : cases) {
    Fixture f;
    f.registry.SetNumber(kHKCU, kKey, c.name, c.stored);
    ASSERT_TRUE(f.core->LoadSettings());
    EXPECT_EQ(NumberOf(f.core->Settings, c.name), c.expected) << c.name << " stored as " << c.stored;
  }
  // Set in memory out of range: written as it is.
  Fixture f;
  f.core->LoadSettings();
  f.core->Settings.InformBefore = 1000;
  f.core->SaveSettings(1, 1, 2001);
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "InformBefore"), std::string("\xe8\x03\0\0", 4));
}

TEST(SettingsStore, ValuesOfTheWrongSizeKeepTheirDefaults) {
  Fixture f;
  f.registry.SetRaw(kHKCU, kKey, "ExitDelay", ValueKind::Binary, std::string("\x0a\0\0\0\0", 5));  // too long
  f.registry.SetRaw(kHKCU, kKey, "InformBefore", ValueKind::Dword, std::string("\x0a\0\0\0", 4));  // type unchecked
  f.registry.SetRaw(kHKCU, kKey, "Skin", ValueKind::String, std::string(260, 'a'));  // no room for the zero
  f.registry.SetRaw(kHKCU, kKey, "DatesSound", ValueKind::String, std::string("ding.wav\0junk", 13));
  f.registry.SetRaw(kHKCU, kKey, "EventsSound", ValueKind::Binary, "bell.wav");  // type unchecked
  ASSERT_TRUE(f.core->LoadSettings());
  EXPECT_EQ(f.core->Settings.ExitDelay, 45);
  EXPECT_EQ(f.core->Settings.InformBefore, 10);
  EXPECT_EQ(f.core->Settings.Skin, "");
  EXPECT_EQ(f.core->Settings.DatesSound, "ding.wav");
  EXPECT_EQ(f.core->Settings.EventsSound, "bell.wav");
}

TEST(SettingsStore, StringsRoundTripWithoutTerminatingZero) {
  Fixture f;
  f.core->LoadSettings();
  f.core->Settings.DatesSound = "C:\\Sounds\\chime.wav";
  f.core->SaveSettings(1, 1, 2001);
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "DatesSound"), "C:\\Sounds\\chime.wav");
  f.Rebuild();
  ASSERT_TRUE(f.core->LoadSettings());
  EXPECT_EQ(f.core->Settings.DatesSound, "C:\\Sounds\\chime.wav");
}

TEST(SettingsStore, NumberedListsEndAtTheFirstGapAndSaveRemovesOnlyWhatFollows) {
  Fixture f;
  f.registry.SetString(kHKCU, kKey, "DatesFile001", "a.txt");
  f.registry.SetString(kHKCU, kKey, "DatesFile002", "b.txt");
  f.registry.SetString(kHKCU, kKey, "DatesFile004", "d.txt");
  f.registry.SetString(kHKCU, kKey, "RunsFile001", "r.txt");
  f.registry.SetString(kHKCU, kKey, "RunsFile002", std::string(260, 'x'));  // too long: list ends
  f.registry.SetString(kHKCU, kKey, "RunsFile003", "r3.txt");
  ASSERT_TRUE(f.core->LoadSettings());
  ASSERT_EQ(f.core->Files.DatesFiles.size(), 2u);
  EXPECT_EQ(f.core->Files.DatesFiles[1].path, "b.txt");
  EXPECT_EQ(f.core->Files.AphorismFiles, std::vector<std::string>{"r.txt"});

  f.core->SaveSettings(1, 1, 2001);
  EXPECT_TRUE(f.registry.Has(kHKCU, kKey, "DatesFile004"));  // beyond the gap: survives
  EXPECT_TRUE(f.registry.Has(kHKCU, kKey, "RunsFile003"));
  // The unreadable 002 is not "readable", so the removal stops there and leaves it as it was.
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "RunsFile002"), std::string(260, 'x'));
}

TEST(SettingsStore, ShortenedListLosesItsTrailingValues) {
  Fixture f;
  for (int n = 1; n <= 5; ++n)
    f.registry.SetString(kHKCU, kKey, "EventsFile00" + std::to_string(n), "e" + std::to_string(n));
  ASSERT_TRUE(f.core->LoadSettings());
  f.core->Files.EventsFiles.resize(3);
  f.core->SaveSettings(1, 1, 2001);
  EXPECT_TRUE(f.registry.Has(kHKCU, kKey, "EventsFile003"));
  EXPECT_FALSE(f.registry.Has(kHKCU, kKey, "EventsFile004"));
  EXPECT_FALSE(f.registry.Has(kHKCU, kKey, "EventsFile005"));
}

// The first argument picks the list. Numbers are padded to three digits but not cut, so 1000 keeps
// all four.
TEST(SettingsStore, ListNamesUseAtLeastThreeDigits) {
  Fixture f;
  EXPECT_EQ(f.core->ListValueName(103, 1), "DatesFile001");
  EXPECT_EQ(f.core->ListValueName(104, 999), "EventsFile999");
  EXPECT_EQ(f.core->ListValueName(105, 1000), "RunsFile1000");
}

TEST(SettingsStore, ReadStoredSettingsReadsEveryValueAndActsOnNone) {
  Fixture f;
  f.registry.SetNumber(kHKCU, kKey, "UseShell", 1);
  f.registry.SetNumber(kHKCU, kKey, "ExitDelay", 300);
  f.registry.SetString(kHKCU, kKey, "Location", "D:\\Elsewhere\\quilvesp.exe");  // the program moved
  f.registry.SetString(kHKCU, kKey, "LangFile", "english.lng");
  f.registry.SetString(kHKCU, kKey, "RunsFile001", "C:\\runs.txt");
  f.files.files["C:\\runs.txt"] = "One aphorism\r\n";
  f.core->Settings.Skin = "left over from an earlier read";

  std::string location;
  ASSERT_TRUE(f.core->ReadStoredSettings(&location));
  EXPECT_EQ(location, "D:\\Elsewhere\\quilvesp.exe");
  EXPECT_EQ(f.core->Settings.UseShell, 1);
  EXPECT_EQ(f.core->Settings.ExitDelay, 99);
  EXPECT_EQ(f.core->Settings.LangFile, "english.lng");
  EXPECT_EQ(f.core->Settings.Skin, "");  // not stored: back to its default
  EXPECT_EQ(f.core->Files.AphorismFiles, std::vector<std::string>{"C:\\runs.txt"});
  // Nothing beyond the read: no association for the moved program, no aphorism taken.
  EXPECT_EQ(f.registry.Find(RegistryRoot::ClassesRoot, ".QVS"), nullptr);
  EXPECT_TRUE(f.core->Files.AphorismText.empty());

  ASSERT_TRUE(f.core->LoadSettings());
  EXPECT_NE(f.registry.Find(RegistryRoot::ClassesRoot, ".QVS"), nullptr);
}

TEST(SettingsStore, ClosedStoreRefusesReadsAndWrites) {
  Fixture f;
  f.registry.failOpen = true;
  EXPECT_FALSE(f.core->LoadSettings());
  f.core->SaveSettings(1, 1, 2001);  // silently writes nothing
  f.registry.failOpen = false;
  // The key was never seeded, so finding it would mean that SaveSettings had created it.
  EXPECT_EQ(f.registry.Find(kHKCU, kKey), nullptr);
}

TEST(CoreHelpers, ProgramFolderPath) {
  Fixture f;
  std::string name = "quilvesp.html";
  f.core->ProgramFolderPath(name);
  EXPECT_EQ(name, "C:\\Program Files\\QV\\quilvesp.html");
  f.core->ProgramPath = "quilvesp.exe";
  name = "quilvesp.html";
  f.core->ProgramFolderPath(name);
  EXPECT_EQ(name, "quilvesp.html");
}

TEST(CoreHelpers, RemoveKeyTreeDeletesSubkeysAndParents) {
  Fixture f;
  // These two keys are bystanders: they lie outside the tree removed below, and QV.Skin must still
  // be there afterwards.
  f.registry.SetString(RegistryRoot::ClassesRoot, "QV.Skin\\shell\\open\\command", "", "x");
  f.registry.SetString(RegistryRoot::ClassesRoot, "QV.Skin\\DefaultIcon", "", "y");
  // Key resource 1 is only a carrier for the path in this test: use a path the table holds.
  f.registry.SetString(RegistryRoot::ClassesRoot, "QUILLET! vespera\\sub", "", "z");
  f.core->RemoveKeyTree(RegistryRoot::ClassesRoot, 1, 1);
  EXPECT_EQ(f.registry.Find(RegistryRoot::ClassesRoot, "QUILLET! vespera"), nullptr);
  EXPECT_NE(f.registry.Find(RegistryRoot::ClassesRoot, "QV.Skin"), nullptr);
}

}  // namespace
}  // namespace qv
