// The skin description: value syntaxes, the private-profile reading rules, ReadSkinDescription
// over the sample skin with one key changed per row, and the built-in skin.
#include <gtest/gtest.h>

#include <functional>

#include "skin/ProfileFile.h"
#include "skin/SkinReader.h"
#include "skin/SkinValues.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/unit/skin/SkinTestFiles.h"

namespace qv {
namespace {

// Each parser gets a variable that already holds something else, so the expected values show that
// it writes its output on failure too.
TEST(SkinValues, RectanglesPointsColours) {
  const struct {
    const char* value;
    bool ok;
    Rect rect;
  } rects[] = {
      {"1,2,3,4", true, {1, 2, 3, 4}},   {" 10 , -20,30x,40 ", true, {10, -20, 30, 40}},
      {"1,2,3", false, {1, 2, 0, 0}},  // parts before the missing comma are kept
      {"1", false, {0, 0, 0, 0}},        {"", false, {0, 0, 0, 0}},
      {"a,b,c,d", true, {0, 0, 0, 0}},  // no digits give 0, but the commas are there
      {"1,2,3,4,5", true, {1, 2, 3, 4}},
  };
  for (const auto& row : rects) {
    // The nines would remain in any field the parser left alone. For "1,2,3" the result is {1, 2,
    // 0, 0}: the 3 has no comma after it, so it counts for nothing, and the fourth part is 0.
    Rect r{9, 9, 9, 9};
    EXPECT_EQ(ParseSkinRectangle(row.value, r), row.ok) << row.value;
    EXPECT_EQ(r, row.rect) << row.value;
  }
  Point p{9, 9};
  EXPECT_TRUE(ParseSkinPoint("10, 20", p));
  EXPECT_EQ(p, (Point{10, 20}));
  // A semicolon does not separate the parts. Without a comma even the 10 is dropped, and p goes
  // from {10, 20} back to {0, 0}.
  EXPECT_FALSE(ParseSkinPoint("10;20", p));
  EXPECT_EQ(p, (Point{0, 0}));
  EXPECT_FALSE(ParseSkinPoint("", p));
  std::uint32_t c = 7;
  EXPECT_TRUE(ParseSkinColour("300,0,0", c));
  // Red takes the low byte and is added as it is, so 300 = 1 * 256 + 44 spills over into green.
  EXPECT_EQ(c, 0x12Cu);  // red 44, green 1: not masked
  EXPECT_TRUE(ParseSkinColour("254,242,194", c));
  // 254, 242 and 194 are 0xFE, 0xF2 and 0xC2: red ends up lowest and blue highest.
  EXPECT_EQ(c, 0xC2F2FEu);
  EXPECT_FALSE(ParseSkinColour("255,0", c));
  EXPECT_EQ(c, 0u);
}

// One text holds all the odd forms, and each lookup below reads one of them. The third argument of
// GetString is the greatest number of characters it returns.
TEST(ProfileFile, BehavesAsThePrivateProfileRoutines) {
  const ProfileFile p(
      "; comment\r\n"
      "key=outside any section\r\n"
      "[Common]\r\n"
      "  FontFace  =  \"Trebuchet MS\"  \r\n"
      "fontsize=12px\r\n"
      "FONTSIZE=99\r\n"
      "Equals=a=b\r\n"
      "Single='x'\r\n"
      "Lonely\"=1\r\n"
      "Empty=\r\n"
      "[COMMON]\r\n"
      "MainWidth=400\r\n"
      "[ Coordinates ]\n"
      "Rect=1000,1000,10000,10000\n"
      "[colors]\rTail=1\r");
  // Section and key match in any case, the blanks around key and value go, and so does the pair of
  // quotes.
  EXPECT_EQ(p.GetString("COMMON", "fontface", 31), "Trebuchet MS");
  EXPECT_EQ(p.GetInt("COMMON", "FontSize"), 12);  // first key counts, leading number
  // Only the first "=" splits the line; later ones belong to the value.
  EXPECT_EQ(p.GetString("COMMON", "Equals", 31), "a=b");
  EXPECT_EQ(p.GetString("COMMON", "Single", 31), "x");
  EXPECT_EQ(p.GetString("COMMON", "Empty", 31), "");
  EXPECT_TRUE(p.HasKey("COMMON", "Empty"));
  EXPECT_EQ(p.GetInt("COMMON", "MainWidth"), 0);  // only the first section of a name counts
  // A key above the first section head belongs to no section, so it cannot be found under one.
  EXPECT_EQ(p.GetString("COMMON", "key", 31), "");
  // The value has 21 characters and the limit is 19, so the last number loses two zeros: 10000
  // becomes 100. The blanks inside "[ Coordinates ]" do not count as part of the name.
  EXPECT_EQ(p.GetString("COORDINATES", "Rect", 19), "1000,1000,10000,100");
  // This section's lines end in a lone carriage return, which must end a line as well.
  EXPECT_EQ(p.GetInt("COLORS", "Tail"), 1);
  EXPECT_EQ(p.GetString("COMMON", "FontFace", 5), "Trebu");
  EXPECT_EQ(p.GetString("MISSING", "x", 31), "");
  // The length is passed so that the zero byte gets into the string. Reading ends at that byte, so
  // section B does not exist for the lookup.
  EXPECT_EQ(ProfileFile(std::string("[A]\r\nk=v\0[B]\r\nj=w", 18)).GetString("B", "j", 9), "");
}

// The sample skin in a memory folder; each row edits one line of its description.
class SkinFolder {
 public:
  // Every SkinFolder reads its own copy of the sample files, so an edit made for one row cannot
  // reach the next.
  SkinFolder() {
    for (const char* name : {"daylight.bmp", "about.bmp", "pointer.cur", "daylight.qvd"})
      files.files[folder + name] = test::ReadBytes(test::SampleSkinFile("daylight", name));
  }
  // Replaces the line "key=..." (or appends to the section when absent); value nullptr removes it.
  void SetIn(const std::string& section, const std::string& key, const char* value) {
    std::string& d = files.files[folder + "daylight.qvd"];
    // The line break in front makes the match start at the beginning of a line, so a key that
    // merely ends in this name is not hit. The search covers the whole description, not just the
    // given section.
    const std::size_t at = d.find("\n" + key + "=");
    // Erases from the character after the break up to and including the line's own break. With
    // breaks at 10 and 30 that is 20 characters from 11 on, and the line before stays whole.
    if (at != std::string::npos) d.erase(at + 1, d.find('\n', at + 1) - at);
    const std::string head = "[" + section + "]\r\n";
    // The new line goes directly below the section head, ahead of the other keys, because the
    // first key of a name is the one that counts. The head must stand in the description in
    // exactly this spelling, with its CR LF.
    if (value) d.insert(d.find(head) + head.size(), key + "=" + value + "\r\n");
  }
  void Set(const std::string& key, const char* value) {
    // RegionColor is a point in the picture and not a colour value, so despite its name it belongs
    // with the coordinates.
    SetIn(key.find("Color") != std::string::npos && key != "RegionColor" ? "COLORS" : "COORDINATES", key, value);
  }
  void SetCommon(const std::string& key, const char* value) { SetIn("COMMON", key, value); }
  bool Read(SkinDescription& model, SkinReadReport* report = nullptr) {
    return ReadSkinDescription(files, folder, folder + "daylight.qvd", model, cursors, report);
  }
  test::MemoryFileSystem files;
  std::string folder = "C:\\TEMP\\quilvesp\\";
  // While this is null the skin is read without the system's verdict on the cursor.
  CursorFiles* cursors = nullptr;
};

TEST(ReadSkinDescription, TheSampleSkinLoadsWhole) {
  SkinFolder f;
  SkinDescription m;
  SkinReadReport report;
  ASSERT_TRUE(f.Read(m, &report)) << (report.failures.empty() ? "" : report.failures[0]);
  // The message after << is evaluated only when the check fails, that is, when there is at least
  // one warning to index.
  EXPECT_TRUE(report.warnings.empty()) << report.warnings[0];
  EXPECT_EQ(m.FontFace, "Tahoma");
  EXPECT_EQ(m.SkinFontFace, "Tahoma");
  EXPECT_EQ(m.MainWidth, 400);
  EXPECT_EQ(m.AboutHeight, 200);
  EXPECT_EQ(m.FontSize, 11);
  EXPECT_EQ(m.MainBitmap.image.width, 434);
  EXPECT_EQ(m.AboutBitmap.image.width, 200);
  EXPECT_EQ(m.Cursor.path, f.folder + "pointer.cur");
  EXPECT_FALSE(m.Cursor.animated);
  EXPECT_EQ(m.MainTextColor, 52u + 46 * 256 + 40 * 65536);
  EXPECT_EQ(m.DatesArrowUpRectangle, (Rect{362, 69, 378, 77}));
  EXPECT_EQ(m.ArrowUpImage, (Rect{400, 64, 416, 72}));
  EXPECT_EQ(m.ArrowDownImage, (Rect{400, 72, 416, 80}));
  EXPECT_EQ(m.AboutTextRectangle, (Rect{28, 70, 161, 160}));
  EXPECT_EQ(m.UncheckMaskPoint, (Point{410, 170}));
  EXPECT_EQ(m.RegionColor, (Point{0, 0}));
  EXPECT_EQ(ReadSkinManufacturer(f.files, f.folder + "daylight.qvd"), "QUILLET! samples");
}

// The system's verdict on a cursor file, as the program asks for it.
struct SystemCursorsDouble final : CursorFiles {
  // Gives the preset answer and remembers the path, so that a test can see which file was asked
  // about.
  bool Loads(const std::string& path) override {
    asked = path;
    return takes;
  }
  bool takes = true;
  std::string asked;
};

TEST(ReadSkinDescription, EdgeCases) {
  // Declared before the rows because a lambda below captures it by reference, and the folder's
  // pointer to it is used when the row is read.
  SystemCursorsDouble refusing;
  refusing.takes = false;
  // Rows with ok false need no check. Lengths matter in some values: "1,2,        3456" is cut
  // after 14 characters, which leaves 34 as the blue part, and a rectangle is cut after 19.
  const struct {
    const char* name;
    std::function<void(SkinFolder&)> edit;
    bool ok;
    std::function<bool(const SkinDescription&)> check;
  } rows[] = {
      {"point with a blank after the comma", [](SkinFolder& f) { f.Set("ExitFocusPoint", "10, 20"); }, true,
       [](const SkinDescription& m) {
         return m.ExitFocusPoint == Point{10, 20};
       }},
      {"point with a semicolon", [](SkinFolder& f) { f.Set("ExitFocusPoint", "10;20"); }, false, nullptr},
      {"21-character rectangle", [](SkinFolder& f) { f.Set("HeaderRectangle", "1000,1000,10000,10000"); }, true,
       [](const SkinDescription& m) {
         return m.HeaderRectangle == Rect{1000, 1000, 10000, 100};
       }},
      {"colour 300,0,0", [](SkinFolder& f) { f.Set("MainTextColor", "300,0,0"); }, true,
       [](const SkinDescription& m) { return m.MainTextColor == 0x12C; }},
      {"colour cut at 14 characters", [](SkinFolder& f) { f.Set("TodayTextColor", "1,2,        3456"); }, true,
       [](const SkinDescription& m) { return m.TodayTextColor == 1 + 2 * 256 + 34 * 65536u; }},
      {"FontSize 0", [](SkinFolder& f) { f.SetCommon("FontSize", "0"); }, false, nullptr},
      {"AboutHeight missing", [](SkinFolder& f) { f.SetCommon("AboutHeight", nullptr); }, false, nullptr},
      {"MainWidth not a number", [](SkinFolder& f) { f.SetCommon("MainWidth", "wide"); }, false, nullptr},
      // A window of a negative size cannot be seen.
      {"MainWidth -400", [](SkinFolder& f) { f.SetCommon("MainWidth", "-400"); }, false, nullptr},
      {"MainHeight -1", [](SkinFolder& f) { f.SetCommon("MainHeight", "-1"); }, false, nullptr},
      {"AboutWidth -200", [](SkinFolder& f) { f.SetCommon("AboutWidth", "-200"); }, false, nullptr},
      {"AboutHeight -200", [](SkinFolder& f) { f.SetCommon("AboutHeight", "-200"); }, false, nullptr},
      {"Cursor empty", [](SkinFolder& f) { f.SetCommon("Cursor", ""); }, false, nullptr},
      {"Cursor file missing", [](SkinFolder& f) { f.SetCommon("Cursor", "none.cur"); }, false, nullptr},
      {"Cursor not a cursor", [](SkinFolder& f) { f.SetCommon("Cursor", "about.bmp"); }, false, nullptr},
      {"Cursor the system refuses", [&refusing](SkinFolder& f) { f.cursors = &refusing; }, false, nullptr},
      {"MainBitmap empty", [](SkinFolder& f) { f.SetCommon("MainBitmap", ""); }, false, nullptr},
      {"AboutBitmap missing", [](SkinFolder& f) { f.SetCommon("AboutBitmap", nullptr); }, false, nullptr},
      {"MainBitmap names no file: skin loads, slot kept",
       [](SkinFolder& f) { f.SetCommon("MainBitmap", "nothing.bmp"); }, true,
       [](const SkinDescription& m) { return m.MainBitmap.source == "previous"; }},
      {"MainBitmap climbs out of the folder: not read",
       [](SkinFolder& f) {
         // The file above the folder is a copy of a good bitmap, so if it were read, the source
         // would no longer be "previous".
         f.files.files["C:\\TEMP\\secret.bmp"] = f.files.files[f.folder + "daylight.bmp"];
         f.SetCommon("MainBitmap", "..\\secret.bmp");
       },
       true, [](const SkinDescription& m) { return m.MainBitmap.source == "previous"; }},
      {"FontFace empty", [](SkinFolder& f) { f.SetCommon("FontFace", nullptr); }, true,
       [](const SkinDescription& m) { return m.FontFace.empty() && m.SkinFontFace == "Arial"; }},
      {"FontFace cut at 31", [](SkinFolder& f) { f.SetCommon("FontFace", "0123456789012345678901234567890123"); }, true,
       [](const SkinDescription& m) { return m.FontFace == "0123456789012345678901234567890"; }},
      {"required rectangle missing", [](SkinFolder& f) { f.Set("AutoExitRectangle", nullptr); }, false, nullptr},
      {"required rectangle with three parts", [](SkinFolder& f) { f.Set("DatesRectangle", "1,2,3"); }, false, nullptr},
      {"UncheckMaskPoint malformed", [](SkinFolder& f) { f.Set("UncheckMaskPoint", "7"); }, false, nullptr},
      {"LinkColor missing gives black",
       [](SkinFolder& f) {
         std::string& d = f.files.files[f.folder + "daylight.qvd"];
         // Removes the line together with its break; the + 1 takes in the break itself.
         d.erase(d.find("LinkColor="), d.find("\n", d.find("LinkColor=")) - d.find("LinkColor=") + 1);
       },
       true, [](const SkinDescription& m) { return m.LinkColor == 0; }},
      {"OverColor malformed gives black",
       [](SkinFolder& f) {
         std::string& d = f.files.files[f.folder + "daylight.qvd"];
         // 19 is the length of "OverColor=150,78,14" (10 + 9). The sample must contain that very
         // text: if it is not found, replace throws.
         d.replace(d.find("OverColor=150,78,14"), 19, "OverColor=150;78;14");
       },
       true, [](const SkinDescription& m) { return m.OverColor == 0; }},
      {"RegionColor malformed gives no outline", [](SkinFolder& f) { f.Set("RegionColor", "12"); }, true,
       [](const SkinDescription& m) { return m.RegionColor == Point{}; }},
      {"RegionColor given", [](SkinFolder& f) { f.Set("RegionColor", "5,6"); }, true,
       [](const SkinDescription& m) {
         return m.RegionColor == Point{5, 6};
       }},
  };
  for (const auto& row : rows) {
    SkinFolder f;
    row.edit(f);
    SkinDescription m;
    // The model starts out as if an earlier skin had filled it. A row can then tell a slot that
    // was kept from one that was written, which a fresh model would not show.
    m.MainBitmap.source = "previous";
    m.MainBitmap.image.width = m.MainBitmap.image.height = 1;
    m.MainBitmap.image.pixels.assign(1, 0);
    m.RegionColor = Point{3, 3};  // from an earlier skin
    // Neither colour is black beforehand, so a result of 0 proves that the reader wrote it.
    m.LinkColor = m.OverColor = 0x123456;
    SkinReadReport report;
    EXPECT_EQ(f.Read(m, &report), row.ok) << row.name;
    if (!row.ok) {
      EXPECT_FALSE(report.failures.empty()) << row.name << ": the failure is named";
    }
    // Calling an empty std::function throws, so rows without a check are skipped here.
    if (row.check) {
      EXPECT_TRUE(row.check(m)) << row.name;
    }
  }
}

TEST(ReadSkinDescription, TheSystemIsAskedAboutTheCursorFileBesideTheDescription) {
  SkinFolder f;
  SystemCursorsDouble cursors;
  f.cursors = &cursors;
  SkinDescription m;
  EXPECT_TRUE(f.Read(m));
  EXPECT_EQ(cursors.asked, f.folder + "pointer.cur");
}

TEST(ReadSkinDescription, MissingDescriptionFails) {
  test::MemoryFileSystem files;
  SkinDescription m;
  EXPECT_FALSE(ReadSkinDescription(files, "C:\\x\\", "C:\\x\\none.qvd", m));
}

TEST(LoadBuiltInSkin, TheRecordsValues) {
  SkinDescription m;
  // The built-in skin leaves FontFace and RegionColor as they are; both get values here so that
  // the last checks on the model can see that.
  m.FontFace = "kept";
  m.RegionColor = Point{7, 8};
  LoadBuiltInSkin(m);
  EXPECT_EQ(m.FontSize, 11);
  EXPECT_EQ(m.MainWidth, 400);
  EXPECT_EQ(m.MainHeight, 300);
  EXPECT_EQ(m.AboutWidth, 200);
  EXPECT_EQ(m.AboutHeight, 200);
  EXPECT_EQ(m.MainTextColor, 0u);
  EXPECT_EQ(m.TodayTextColor, 0x00FF00u);
  EXPECT_EQ(m.StatusTextColor, 0xFFFFFFu);
  EXPECT_EQ(m.ScrollTextColor, 0xC2F2FEu);
  EXPECT_EQ(m.LinkColor, 0x505050u);
  EXPECT_EQ(m.OverColor, 0xFFFFFFu);
  EXPECT_EQ(m.AboutTextRectangle, (Rect{28, 70, 161, 160}));
  EXPECT_EQ(m.AboutWindowPoint, (Point{100, 50}));
  EXPECT_EQ(m.HeaderRectangle, (Rect{45, 5, 330, 35}));
  EXPECT_EQ(m.MenuFocusPoint, (Point{400, 144}));
  EXPECT_EQ(m.ArrowUpImage, (Rect{400, 64, 416, 72}));
  EXPECT_EQ(m.ArrowDownImage, (Rect{400, 72, 416, 80}));
  EXPECT_EQ(m.EventsArrowDownRectangle, (Rect{362, 250, 378, 258}));
  EXPECT_EQ(m.ScrollRectangle, (Rect{12, 275, 177, 291}));
  EXPECT_EQ(m.CheckRectangle, (Rect{400, 160, 410, 170}));
  EXPECT_EQ(m.UncheckMaskPoint, (Point{410, 170}));
  EXPECT_EQ(m.MainBitmap.image.width, 434);
  EXPECT_EQ(m.MainBitmap.image.height, 300);
  EXPECT_EQ(m.MainBitmap.bitsPerPixel, 8);
  EXPECT_EQ(m.AboutBitmap.image.width, 200);
  EXPECT_EQ(m.Cursor.resourceId, kBuiltInCursor);
  EXPECT_EQ(m.FontFace, "kept");
  EXPECT_EQ(m.RegionColor, (Point{7, 8}));
  // The record file is exactly 464 bytes with the reserved value at offset 12.
  const std::string record = test::ReadBytes(test::AssetFile("skin104.bin"));
  // Must stop the test on failure, since the next line reads four bytes at offset 12 of the
  // record.
  ASSERT_EQ(record.size(), kBuiltInSkinRecordSize);
  EXPECT_EQ(test::Get32(record, 12), 32768u);
}

// The program loads the built-in skin without the pictures' colours: the bitmaps made from it
// are the same, and nothing is kept that no one reads.
TEST(LoadBuiltInSkin, BitmapOnlyKeepsTheSameBitmapDataAndNoColours) {
  SkinDescription full, bitmapOnly;
  LoadBuiltInSkin(full);
  LoadBuiltInSkin(bitmapOnly, PictureParts::BitmapOnly);
  const std::pair<const Picture*, const Picture*> pictures[] = {{&full.MainBitmap, &bitmapOnly.MainBitmap},
                                                                {&full.AboutBitmap, &bitmapOnly.AboutBitmap}};
  for (const auto& [a, b] : pictures) {
    // A picture counts as loaded by its bitmap data, even when it has no decoded pixels.
    EXPECT_TRUE(b->Loaded()) << a->source;
    EXPECT_EQ(b->bitmapInfo, a->bitmapInfo) << a->source;
    EXPECT_EQ(b->bits, a->bits) << a->source;
    EXPECT_EQ(b->bitsPerPixel, a->bitsPerPixel) << a->source;
    EXPECT_EQ(b->source, a->source);
    EXPECT_TRUE(b->image.Empty()) << a->source;
    EXPECT_TRUE(b->image.pixels.empty()) << a->source;
  }
  // Shows that the colours are there by default, so their absence above comes from BitmapOnly.
  EXPECT_FALSE(full.MainBitmap.image.Empty());
}

TEST(LoadBuiltInSkin, TheFontIsArialWhateverFaceAnEarlierSkinNamed) {
  // After a skin that loaded, and after one that set FontFace before it failed.
  for (const char* fontSize : {"11", "0"}) {
    SkinFolder f;
    f.SetCommon("FontSize", fontSize);
    SkinDescription m;
    // The result is not checked, because with FontSize 0 the read fails. By then FontFace has
    // already been set, and that is the state this row needs.
    f.Read(m);
    ASSERT_EQ(m.FontFace, "Tahoma") << fontSize;
    LoadBuiltInSkin(m);
    EXPECT_EQ(m.SkinFontFace, "Arial") << "FontSize " << fontSize;
    EXPECT_EQ(m.FontFace, "Tahoma") << "FontFace keeps what it held";
  }
}

// The state strip of the built-in face: every mask is pure black and white, and the image is
// black wherever the mask is white, so AND-then-OR keeps the background there.
TEST(LoadBuiltInSkin, MasksAndImagesFitTogether) {
  SkinDescription m;
  LoadBuiltInSkin(m);
  const PixelBuffer& face = m.MainBitmap.image;
  // A mask is given only by its top left corner; its size is that of the image it belongs to.
  const struct {
    Rect image;
    Point mask;
  } pairs[] = {{m.ArrowUpImage, m.ArrowUpMaskPoint},
               {m.ArrowDownImage, m.ArrowDownMaskPoint},
               {m.CheckRectangle, m.CheckMaskPoint},
               {m.UncheckRectangle, m.UncheckMaskPoint}};
  for (const auto& p : pairs) {
    int covered = 0;
    for (int y = 0; y < p.image.Height(); ++y)
      for (int x = 0; x < p.image.Width(); ++x) {
        // The same offset is used in both areas. For the unchecked box, x = 3 and y = 2 read the
        // mask at (413, 172), as its mask point is (410, 170).
        const std::uint32_t mask = face.At(p.mask.x + x, p.mask.y + y);
        ASSERT_TRUE(mask == 0 || mask == 0xFFFFFF) << p.mask.x << "," << p.mask.y;
        if (mask == 0xFFFFFF) {
          // AND with white leaves the background unchanged, and the OR that follows must then add
          // nothing. Any other value here would tint the background.
          EXPECT_EQ(face.At(p.image.left + x, p.image.top + y), 0u);
        }
        // Black mask pixels are those where the image replaces the background.
        covered += mask == 0;
      }
    // A mask that is white all over an all-black image would pass the checks above and yet draw
    // nothing. The check box has 10 x 10 = 100 pixels, of which at least 11 must be covered.
    EXPECT_GT(covered, 10) << "the image at " << p.image.left << "," << p.image.top << " shows something";
  }
}

}  // namespace
}  // namespace qv
