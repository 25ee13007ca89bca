// Legibility of the shipped files on the shipped skins: every colour a line of the sample dates
// and events files can take (today, the gradient from tomorrow to the period's end, no
// gradient) against every pixel of the panes of the built-in skin and the sample skins, read
// from the files and the skins' own pictures; and the skins' own text colours, light ones on
// their halo. The bar is the 4.5:1 contrast of WCAG AA.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/logic/PaneView.h"
#include "engine/DateFile.h"
#include "engine/ReminderCore.h"
#include "skin/SkinReader.h"
#include "skin/TextHalo.h"
#include "tests/support/TestText.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace qv {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double Channel(std::uint32_t c) {
  const double v = c / 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(std::uint32_t rgb) {
  return 0.2126 * Channel(rgb & 0xFF) + 0.7152 * Channel(rgb >> 8 & 0xFF) + 0.0722 * Channel(rgb >> 16 & 0xFF);
}
double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
std::string Rgb(std::uint32_t c) {
  return std::to_string(c & 0xFF) + "," + std::to_string(c >> 8 & 0xFF) + "," + std::to_string(c >> 16 & 0xFF);
}

// The shipped skins' models: the built-in one, and each sample skin read from its sources.
std::vector<std::pair<std::string, SkinDescription>> ShippedSkins() {
  std::vector<std::pair<std::string, SkinDescription>> skins(1);
  skins[0].first = "built-in";
  LoadBuiltInSkin(skins[0].second);
  for (const char* name : {"daylight", "pebble"}) {
    test::MemoryFileSystem files;
    const std::string folder = std::string("C:\\") + name + "\\";
    for (const auto& e : std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR) + "/skins/" + name))
      files.files[folder + e.path().filename().string()] = ReadBytes(e.path().string());
    SkinDescription model;
    EXPECT_TRUE(ReadSkinDescription(files, folder, folder + name + ".qvd", model)) << name;
    skins.emplace_back(name, std::move(model));
  }
  return skins;
}

// The colours of the main picture under a pane, its frame of two pixels left out.
std::set<std::uint32_t> PaneBackground(const SkinDescription& skin, const Rect& pane) {
  std::set<std::uint32_t> colours;
  const PixelBuffer& face = skin.MainBitmap.image;
  for (int y = pane.top + 2; y < pane.bottom - 2; ++y)
    for (int x = pane.left + 2; x < pane.right - 2; ++x)
      if (face.Contains(x, y)) colours.insert(face.At(x, y));
  return colours;
}

struct SampleContrast : ::testing::Test, test::CoreDoubles {
  test::TestSurface surface;
  test::FakeWindowHost host;
  FrameLock lock;
  PaneView view{core, surface, lock, host};

  // Every colour a line of the sample file can take on the current skin.
  std::set<std::uint32_t> LineColours(const std::string& sample) {
    files.files["C:\\examples\\" + sample] = ReadBytes(std::string(QV_SOURCE_DIR) + "/examples/" + sample);
    std::vector<DateFileEntry> list(1);
    list[0].path = "C:\\examples\\" + sample;
    MessagePane pane;
    BuildMergedText(list, 20, pane, core.Language.Words, files);
    std::vector<std::pair<std::string, int>> lines = {{test::U("+Сегодня: a"), 0}, {test::U("Завтра: a"), 1}};
    for (int n = 1; n <= pane.colourEntries[0].period; ++n)
      lines.emplace_back(test::U("Через ") + std::to_string(n) + " a", n);
    std::set<std::uint32_t> colours;
    for (bool gradient : {false, true}) {
      core.Settings.Gradient = gradient;
      for (const auto& [line, days] : lines) {
        pane.text = line + "\r\n";
        pane.lines = {PaneLine{0, days}};
        colours.insert(view.ComputeLineColour(pane, 0, 0));
      }
    }
    return colours;
  }
};

TEST_F(SampleContrast, SampleFilesReadOnThePanesOfEveryShippedSkin) {
  for (auto& [name, skin] : ShippedSkins()) {
    core.Skin.Model = skin;
    for (const char* sample : {"dates.txt", "events.txt"}) {
      const Rect pane = std::string(sample) == "dates.txt" ? skin.DatesRectangle : skin.EventsRectangle;
      const std::set<std::uint32_t> background = PaneBackground(skin, pane);
      ASSERT_FALSE(background.empty()) << name;
      for (std::uint32_t text : LineColours(sample))
        for (std::uint32_t under : background)
          EXPECT_GE(Contrast(text, under), 4.5)
              << name << ", " << sample << ": text " << Rgb(text) << " on " << Rgb(under);
    }
  }
}

// What lies directly around a text's glyphs: the halo for light text, else the face under it.
std::set<std::uint32_t> AroundGlyphs(std::uint32_t text, const std::set<std::uint32_t>& face) {
  return NeedsHalo(text) ? std::set<std::uint32_t>{kHaloColour} : face;
}

TEST(SkinContrast, SkinTextColoursReadOnTheirPanes) {
  // What a file without colour markers shows: main text, today's lines, links and the hovered
  // link, in every shipped skin, the built-in one with its record's fixed colours too.
  for (auto& [name, skin] : ShippedSkins()) {
    for (const Rect& pane : {skin.DatesRectangle, skin.EventsRectangle})
      for (std::uint32_t text : {skin.MainTextColor, skin.TodayTextColor, skin.LinkColor, skin.OverColor})
        for (std::uint32_t under : AroundGlyphs(text, PaneBackground(skin, pane)))
          EXPECT_GE(Contrast(text, under), 4.5) << name << ": text " << Rgb(text) << " on " << Rgb(under);
  }
}

TEST(SkinContrast, AboutTextAndHoveredLinkReadOnTheAboutPicture) {
  // The credits and the two link lines below them lie in the text area and below it, down to
  // the picture's last 20 rows.
  for (auto& [name, skin] : ShippedSkins()) {
    const Rect area = skin.AboutTextRectangle;
    std::set<std::uint32_t> under;
    const PixelBuffer& picture = skin.AboutBitmap.image;
    for (int y = area.top; y < picture.height - 20; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (picture.Contains(x, y)) under.insert(picture.At(x, y));
    ASSERT_FALSE(under.empty()) << name;
    for (std::uint32_t text : {skin.MainTextColor, skin.LinkColor, skin.OverColor})
      for (std::uint32_t c : AroundGlyphs(text, under))
        EXPECT_GE(Contrast(text, c), 4.5) << name << ": text " << Rgb(text) << " on " << Rgb(c);
  }
}

}  // namespace
}  // namespace qv
