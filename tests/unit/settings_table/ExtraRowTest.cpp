// Two rows added to the settings table in this build (ExtraRow.def) reach every list made from
// the table: the Settings type, the store with its clamps, the dialog's form, bindings and
// language keys, and qvtool's printing order.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tools/qvtool/SettingsOrder.h"
#include "windows/settings/SettingsForm.h"

namespace qv {
namespace {

// Follows two extra settings from their defaults through registry, dialog and print order. Fixture
// sets a ReminderCore over an in-memory registry and file system, so a test can seed raw values,
// let the core read or save, and compare the stored bytes. The dialog test takes the other path: a
// form is read from the core, edited through its bindings and written back. The control numbers,
// limits and value names expected here have to change together with the rows that define them.
const std::string kKey = "SOFTWARE\\Vornell\\Q!v\\3.x";
constexpr RegistryRoot kHKCU = RegistryRoot::CurrentUser;

// The core is handed pointers to the members above it, so it is declared last: built after them
// and destroyed before them.
struct Fixture {
  test::MemoryRegistry registry;
  test::MemoryFileSystem files;
  BuiltinStringSource strings;
  ReminderCore core{CorePorts{&registry, &files, &strings, nullptr, "C:\\QV\\quilvesp.exe"}};
};

// WriteSettingsForm asks for an effects object; these empty overrides leave just the copied values
// to check.
struct NoEffects final : SettingsEffects {
  void ActivateTooltips(bool) override {}
  void ApplyShellIntegration(int) override {}
  void CommitFileLists() override {}
};

TEST(ExtraRows, TheSettingsTypeHoldsThemWithTheirDefaults) {
  const Settings settings;
  EXPECT_TRUE(settings.RemindTwice);
  EXPECT_EQ(settings.RepeatAfter, 7);
  EXPECT_EQ(settings.RepeatSpeed, ScrollSpeed::Slowest);
}

TEST(ExtraRows, TheStoreReadsClampsAndWritesThem) {
  Fixture f;
  f.registry.SetNumber(kHKCU, kKey, "RemindTwice", 0);
  f.registry.SetNumber(kHKCU, kKey, "RepeatAfter", 100);
  f.registry.SetNumber(kHKCU, kKey, "RepeatSpeed", 5);
  ASSERT_TRUE(f.core.ReadStoredSettings());
  EXPECT_FALSE(f.core.Settings.RemindTwice);
  EXPECT_EQ(f.core.Settings.RepeatAfter, 30);
  EXPECT_EQ(f.core.Settings.RepeatSpeed, ScrollSpeed::Middle);  // its last enumerator

  f.core.Settings.RemindTwice = true;
  f.core.Settings.RepeatAfter = 0;  // written as it is; clamped only when read
  f.core.SaveSettings(1, 1, 2001);
  // The length 4 is needed because a string made from the bare literal would end at its first NUL.
  // Numbers are stored as four bytes, lowest first.
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "RemindTwice"), std::string("\1\0\0\0", 4));
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "RepeatAfter"), std::string("\0\0\0\0", 4));
  // RepeatSpeed was not changed after the read, so this 1 is the clamped Middle and no longer the
  // 5 seeded above.
  EXPECT_EQ(f.registry.Raw(kHKCU, kKey, "RepeatSpeed"), std::string("\1\0\0\0", 4));
}

TEST(ExtraRows, TheDialogBindsThemAndOkWritesThem) {
  const auto bindings = SettingsFormBindings();
  const auto box = std::find_if(bindings.begin(), bindings.end(), [](const auto& b) { return b.control == 9999; });
  const auto edit = std::find_if(bindings.begin(), bindings.end(), [](const auto& b) { return b.control == 9998; });
  ASSERT_NE(box, bindings.end());
  ASSERT_NE(edit, bindings.end());
  EXPECT_EQ(box->page, kPageMessages);
  EXPECT_EQ(box->check, &Settings::RemindTwice);
  EXPECT_EQ(edit->page, kPageWindow);
  EXPECT_EQ(edit->number, &Settings::RepeatAfter);
  EXPECT_EQ(edit->spin, 9997);
  EXPECT_EQ(edit->spinMin, 1);
  // The spin range is wider than the store's limit of 30, which is why the 45 typed below can
  // reach the settings.
  EXPECT_EQ(edit->spinMax, 60);

  Fixture f;
  SettingsForm form = ReadSettingsForm(f.core);
  EXPECT_TRUE(form.values.RemindTwice);
  EXPECT_EQ(BoundText(form, *edit), "7");
  form.values.RemindTwice = false;
  SetBoundText(form, *edit, "45 minutes");
  NoEffects effects;
  WriteSettingsForm(form, f.core, effects);
  EXPECT_FALSE(f.core.Settings.RemindTwice);
  EXPECT_EQ(f.core.Settings.RepeatAfter, 45);  // as typed, clamped at the next start
}

TEST(ExtraRows, TheLanguageFileNamesTheirTexts) {
  const auto& keys = SettingsControlKeys();
  auto has = [&](int page, int control, int key) {
    return std::any_of(keys.begin(), keys.end(), [&](const SettingsControlKey& k) {
      return k.page == page && k.control == control && k.key == key;
    });
  };
  EXPECT_TRUE(has(kPageMessages, 9999, 2199));  // the box's own text
  EXPECT_TRUE(has(kPageWindow, 9996, 2299));    // the label of the edit
}

TEST(ExtraRows, QvtoolPrintsThemInTheTablesOrderBeforeTheOtherValues) {
  const std::vector<std::string> names = {"DatesFile001", "repeatafter", "Speed", "Location", "RemindTwice"};
  // The result holds positions in names: Speed (2), RemindTwice (4) and repeatafter (1, matched
  // despite its case) are in the table; DatesFile001 (0) and Location (3) are not and come last.
  EXPECT_EQ(tool::SettingsPrintOrder(names), (std::vector<size_t>{2, 4, 1, 0, 3}));
}

}  // namespace
}  // namespace qv
