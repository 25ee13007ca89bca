// The chooser previews the path its dialog reports only while the list's selection is that file.
#include <gtest/gtest.h>

#include "windows/chooser/ChooserSelection.h"

namespace qv {
namespace {

TEST(ChooserSelection, PreviewsOnlyTheSelectedFile) {
  const struct {
    const char* selected;
    const char* path;
    bool file;
  } rows[] = {
      {"Daylight.qvs", "C:\\skins\\Daylight.qvs", true},
      {"Daylight", "C:\\skins\\Daylight.qvs", true},  // extensions hidden in the list
      {"old", "C:\\skins\\Daylight.qvs", false},      // a folder: the name box kept the last file
      {"Daylight.qvs.bak", "C:\\skins\\Daylight.qvs", false},
      {"", "C:\\skins\\Daylight.qvs", false},  // nothing selected
      {"Pebble.qvs", "Pebble.qvs", true},      // a bare name
      {".qvs", "C:\\skins\\.qvs", true},
      {"", "C:\\skins\\.qvs", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(SelectionIsFile(row.selected, row.path), row.file) << row.selected << " / " << row.path;
}

}  // namespace
}  // namespace qv
