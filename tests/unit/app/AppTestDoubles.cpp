// The skin source double: the built-in layout and archives that extract a description.
#include "tests/unit/app/AppTestDoubles.h"

#include <algorithm>

#include "platform/FileSystem.h"

namespace qv::test {

// Positions follow a 400 by 300 window. The image source points start at x 400, just past
// MainWidth, so a source point such as {400, 0} is never mistaken for a place inside the window.
SkinDescription FakeSkinSource::BuiltIn() {
  SkinDescription s;
  s.FontSize = 11;
  s.MainWidth = 400;
  s.MainHeight = 300;
  s.MainTextColor = 0x000000;
  s.TodayTextColor = 0x00FF00;
  s.StatusTextColor = 0xFFFFFF;
  s.ScrollTextColor = 0xC2F2FE;
  s.HeaderRectangle = {45, 5, 330, 35};
  s.ExitRectangle = {374, 10, 390, 26};
  s.ExitPressedPoint = {400, 0};
  s.ExitFocusPoint = {400, 96};
  s.HideRectangle = {353, 10, 371, 26};
  s.HidePressedPoint = {400, 16};
  s.HideFocusPoint = {400, 112};
  s.AboutRectangle = {332, 10, 348, 26};
  s.AboutPressedPoint = {400, 32};
  s.AboutFocusPoint = {400, 128};
  s.MenuRectangle = {10, 10, 40, 26};
  s.MenuPressedPoint = {400, 48};
  s.MenuFocusPoint = {400, 144};
  s.ArrowUpPoint = {400, 64};
  s.ArrowUpMaskPoint = {400, 80};
  s.ArrowDownPoint = {400, 72};
  s.ArrowDownMaskPoint = {400, 88};
  s.DatesArrowUpRectangle = {362, 69, 378, 77};
  s.DatesArrowDownRectangle = {362, 137, 378, 145};
  s.EventsArrowUpRectangle = {362, 182, 378, 190};
  s.EventsArrowDownRectangle = {362, 250, 378, 258};
  s.ArrowUpImage = {400, 64, 416, 72};
  s.ArrowDownImage = {400, 72, 416, 80};
  s.DatesRectangle = {15, 62, 382, 149};
  s.EventsRectangle = {15, 174, 382, 261};
  s.StatusTimeRectangle = {354, 277, 389, 291};
  s.StatusDayRectangle = {322, 277, 342, 291};
  s.StatusDateRectangle = {193, 277, 310, 291};
  s.ScrollRectangle = {12, 275, 177, 291};
  s.AutoExitRectangle = {314, 20, 329, 35};
  s.AboutTextRectangle = {28, 70, 161, 160};
  s.AboutWindowPoint = {100, 50};
  s.AboutWidth = 200;
  s.AboutHeight = 200;
  s.CheckRectangle = {400, 160, 410, 170};
  s.CheckMaskPoint = {410, 160};
  s.UncheckRectangle = {400, 170, 410, 180};
  s.UncheckMaskPoint = {410, 170};
  s.LinkColor = 0x505050;
  s.OverColor = 0xFFFFFF;
  return s;
}

// The path is recorded before anything else, so it shows up even when files is null or the archive
// is not usable. Names are appended to folder as they are, so folder must end in a backslash.
void FakeSkinSource::ExtractArchive(const std::string& archivePath, const std::string& folder) {
  extracted.push_back(archivePath);
  if (files)
    for (const std::string& name : alsoExtracted) {
      files->CreateFolder(folder);
      files->WriteNewFile(folder + name, "[COMMON]\r\n");
    }
  // An archive absent from usable leaves no "skin.qvd" behind, which is how a test drives the
  // fallback to the built-in skin.
  if (files && std::find(usable.begin(), usable.end(), archivePath) != usable.end()) {
    files->CreateFolder(folder);
    files->WriteNewFile(folder + "skin.qvd", "[COMMON]\r\n");
    files->WriteNewFile(folder + "main.bmp", "BM");
  }
}

// Only the file name decides the result and the content is not read. "a-broken.qvd" returns false
// and leaves skin untouched, while a path holding "skin.qvd" gives the built-in values with a 500
// by 200 window.
bool FakeSkinSource::ReadDescription(const std::string&, const std::string& descriptionPath, SkinDescription& skin) {
  if (descriptionPath.find("skin.qvd") == std::string::npos) return false;
  skin = BuiltIn();
  skin.MainWidth = 500;  // tells an archive skin from the built-in one
  skin.MainHeight = 200;
  return true;
}

// Overwrites the whole record, so nothing of an earlier archive skin remains.
void FakeSkinSource::LoadBuiltIn(SkinDescription& skin) {
  ++builtInLoads;
  skin = BuiltIn();
}

}  // namespace qv::test
