// The settings dialog's field rules: an up-down steps from the typed number, and sound paths
// the settings store cannot keep are found before OK writes them.
#include <gtest/gtest.h>

#include <string>

#include "resources/ResourceIds.h"
#include "windows/settings/FieldRules.h"
#include "windows/settings/SettingsForm.h"

namespace qv {
namespace {

TEST(FieldRules, AnUpDownStepsFromTheTypedNumberWithinItsRange) {
  struct Case {
    const char* typed;
    int delta, low, high, expected;
  } cases[] = {
      {"999", 1, 0, 364, 364},  // typed above the range: Up stays at the top, not at 1
      {"999", -1, 0, 364, 363}, {"30", 1, 0, 364, 31},
      {"30", -1, 0, 364, 29},   {"", 1, 5, 999, 6},               // nothing typed counts as the bottom
      {"0", -1, 5, 999, 5},     {"12abc", 1, 0, 364, 13},         // the leading-number rule
      {"-7", -1, 0, 364, 0},    {"99999999999", 1, 5, 999, 999},  // wraps as a 32-bit number, then kept in range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SteppedValue(c.typed, c.delta, c.low, c.high), c.expected) << '"' << c.typed << "\" " << c.delta;
  }
}

TEST(FieldRules, ASoundPathOverTheStoresLimitIsFound) {
  SettingsForm form;
  EXPECT_EQ(OverlongSoundField(form), 0);
  form.values.DatesSound = "C:\\" + std::string(257, 'a');  // 260 characters: kept
  form.values.EventsSound = form.values.DatesSound;
  EXPECT_EQ(OverlongSoundField(form), 0);
  form.values.EventsSound += "b";
  EXPECT_EQ(OverlongSoundField(form), IDC_EVENTS_SOUND);
  form.values.DatesSound += "b";
  EXPECT_EQ(OverlongSoundField(form), IDC_DATES_SOUND);  // the first field first
}

}  // namespace
}  // namespace qv
