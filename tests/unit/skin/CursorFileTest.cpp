// The structural check of cursor files: the shipped cursors pass; files whose images the
// system's loader refuses, or reads past, are refused before the system sees them.
#include <gtest/gtest.h>

#include <functional>

#include "skin/CursorFile.h"
#include "tests/unit/skin/SkinTestFiles.h"

namespace qv {
namespace {

using test::Put16;
using test::Put32;

// A RIFF "ACON" file with an "anih" header and the given frames in a "fram" list.
std::string AnimatedCursor(const std::vector<std::string>& frames) {
  auto chunk = [](const std::string& id, const std::string& body) {
    std::string c = id + std::string(4, '\0') + body;
    Put32(c, 4, static_cast<std::uint32_t>(body.size()));
    if (body.size() % 2) c += '\0';
    return c;
  };
  std::string list = "fram";
  for (const std::string& f : frames) list += chunk("icon", f);
  std::string body = "ACON" + chunk("anih", std::string(36, '\0')) + chunk("LIST", list);
  return chunk("RIFF", body);
}

TEST(CheckCursorFile, TheShippedCursorsPass) {
  for (const std::string& path :
       {test::SampleSkinFile("daylight", "pointer.cur"), test::SampleSkinFile("pebble", "quill.cur"),
        test::AssetFile("pointer102.cur"), test::AssetFile("move106.cur"), test::AssetFile("quill120.cur")}) {
    bool animated = true;
    std::string why;
    EXPECT_TRUE(CheckCursorFile(test::ReadBytes(path), animated, &why)) << path << ": " << why;
    EXPECT_FALSE(animated) << path;
  }
  const std::string frame = test::ReadBytes(test::SampleSkinFile("daylight", "pointer.cur"));
  bool animated = false;
  EXPECT_TRUE(CheckCursorFile(AnimatedCursor({frame, frame}), animated));
  EXPECT_TRUE(animated);
}

TEST(CheckCursorFile, ImagesTheSystemCannotReadAreRefused) {
  // pointer.cur: one 32 x 32 image of 32 bits per pixel, its information header at byte 22.
  constexpr std::size_t kImage = 22;
  const struct {
    const char* name;
    std::function<void(std::string&)> change;
  } rows[] = {
      {"core header", [](std::string& f) { Put32(f, kImage, 12); }},
      {"header of 99 bytes", [](std::string& f) { Put32(f, kImage, 99); }},
      {"PNG image", [](std::string& f) { f.replace(kImage, 8, "\x89PNG\r\n\x1a\n"); }},
      {"width 0", [](std::string& f) { Put32(f, kImage + 4, 0); }},
      {"height 0", [](std::string& f) { Put32(f, kImage + 8, 0); }},
      {"negative height", [](std::string& f) { Put32(f, kImage + 8, static_cast<std::uint32_t>(-64)); }},
      {"30000 x 30000", [](std::string& f) { Put32(f, kImage + 4, 30000), Put32(f, kImage + 8, 60000); }},
      {"rows past the image's bytes", [](std::string& f) { Put32(f, kImage + 4, 33); }},
      {"colour table past the image's bytes", [](std::string& f) { Put32(f, kImage + 32, 2000); }},
      {"compressed", [](std::string& f) { Put32(f, kImage + 16, 7); }},
      {"image outside the file", [](std::string& f) { f.resize(f.size() - 1); }},
      {"no images", [](std::string& f) { Put16(f, 4, 0); }},
      {"an icon directory of two, one image", [](std::string& f) { Put16(f, 4, 2); }},
  };
  const std::string good = test::ReadBytes(test::SampleSkinFile("daylight", "pointer.cur"));
  for (const auto& row : rows) {
    std::string f = good;
    row.change(f);
    bool animated = false;
    std::string why;
    EXPECT_FALSE(CheckCursorFile(f, animated, &why)) << row.name;
    EXPECT_FALSE(why.empty()) << row.name;
    // The same image as a frame of an animated cursor.
    EXPECT_FALSE(CheckCursorFile(AnimatedCursor({good, f}), animated)) << row.name << " as a frame";
  }
}

}  // namespace
}  // namespace qv
