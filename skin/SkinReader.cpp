// ReadSkinDescription, LoadSkinBitmap and LoadBuiltInSkin.
#include "skin/SkinReader.h"

#include "skin/BmpDecoder.h"
#include "skin/BuiltInSkinData.h"
#include "skin/CursorFile.h"
#include "skin/ProfileFile.h"
#include "skin/SkinArchive.h"
#include "skin/SkinValues.h"

namespace qv {

namespace {

constexpr const char* kCommon = "COMMON";
constexpr const char* kCoordinates = "COORDINATES";
constexpr const char* kColors = "COLORS";

class DescriptionReader {
 public:
  DescriptionReader(const ProfileFile& profile, SkinReadReport* report) : profile_(profile), report_(report) {}

  void Colour(const char* key, std::uint32_t& out, bool required = true) {
    if (!ParseSkinColour(profile_.GetString(kColors, key, kColourLimit), out)) Malformed(kColors, key, required);
  }
  void Rectangle(const char* key, Rect& out) {
    if (!ParseSkinRectangle(profile_.GetString(kCoordinates, key, kRectangleLimit), out))
      Malformed(kCoordinates, key, true);
  }
  void Position(const char* key, Point& out, bool required = true) {
    if (!ParseSkinPoint(profile_.GetString(kCoordinates, key, kPointLimit), out))
      Malformed(kCoordinates, key, required);
  }

  bool error = false;

 private:
  void Malformed(const char* section, const char* key, bool required) {
    error = true;
    if (!report_) return;
    const bool missing = !profile_.HasKey(section, key);
    std::string text = std::string(section) + "/" + key + (missing ? " is missing" : " is malformed");
    if (!missing) text += ": \"" + profile_.GetString(section, key, kFileNameLimit) + "\"";
    (required ? report_->failures : report_->warnings).push_back(text);
  }

  const ProfileFile& profile_;
  SkinReadReport* report_;
};

bool Failure(SkinReadReport* report, std::string text) {
  if (report) report->failures.push_back(std::move(text));
  return false;
}

Rect ImageAt(Point p, const Rect& sizeOf) { return Rect{p.x, p.y, p.x + sizeOf.Width(), p.y + sizeOf.Height()}; }

}  // namespace

bool LoadSkinBitmap(FileSystem& files, const std::string& path, Picture& slot, std::string* why) {
  std::string bytes;
  if (!files.ReadFile(path, bytes)) {
    if (why) *why = "cannot be read";
    return false;
  }
  Picture picture;
  if (!DecodeBmpFile(bytes, picture, why)) return false;
  picture.source = path;
  slot = std::move(picture);
  return true;
}

bool ReadSkinDescription(FileSystem& files, const std::string& folder, const std::string& descriptionPath,
                         SkinDescription& model, SkinReadReport* report) {
  std::string text;
  ProfileFile profile = files.ReadFile(descriptionPath, text) ? ProfileFile(text) : ProfileFile();
  if (text.empty() && report) report->warnings.push_back("the description is empty or cannot be read");

  model.FontFace = profile.GetString(kCommon, "FontFace", kShortTextLimit);
  model.MainWidth = profile.GetInt(kCommon, "MainWidth");
  model.MainHeight = profile.GetInt(kCommon, "MainHeight");
  model.AboutWidth = profile.GetInt(kCommon, "AboutWidth");
  model.AboutHeight = profile.GetInt(kCommon, "AboutHeight");
  model.FontSize = profile.GetInt(kCommon, "FontSize");
  const char* sizeKeys[] = {"MainWidth", "MainHeight", "AboutWidth", "AboutHeight", "FontSize"};
  const std::int32_t sizes[] = {model.MainWidth, model.MainHeight, model.AboutWidth, model.AboutHeight,
                                model.FontSize};
  for (int i = 0; i < 5; ++i)
    if (sizes[i] == 0)
      return Failure(report, std::string("COMMON/") + sizeKeys[i] +
                                 (profile.HasKey(kCommon, sizeKeys[i]) ? " is 0 or not a number" : " is missing"));

  // Pictures that do not load leave their slots as they were; that does not fail the skin.
  auto picture = [&](const char* key, Picture& slot) {
    const std::string name = profile.GetString(kCommon, key, kFileNameLimit);
    if (name.empty()) return Failure(report, std::string("COMMON/") + key + " is missing or empty");
    std::string why;
    if (!IsSafeMemberName(name, &why) || !LoadSkinBitmap(files, JoinPath(files, folder, name), slot, &why)) {
      if (report) report->warnings.push_back(std::string(key) + " \"" + name + "\" does not load: " + why);
    }
    return true;
  };
  if (!picture("MainBitmap", model.MainBitmap)) return false;
  if (!picture("AboutBitmap", model.AboutBitmap)) return false;

  const std::string cursorName = profile.GetString(kCommon, "Cursor", kFileNameLimit);
  if (cursorName.empty()) return Failure(report, "COMMON/Cursor is missing or empty");
  model.Cursor = CursorSource{};
  {
    CursorSource cursor;
    std::string why = "cannot be read";
    cursor.path = JoinPath(files, folder, cursorName);
    if (!IsSafeMemberName(cursorName, &why) || !files.ReadFile(cursor.path, cursor.bytes) ||
        !CheckCursorFile(cursor.bytes, cursor.animated, &why))
      return Failure(report, "Cursor \"" + cursorName + "\" does not load: " + why);
    model.Cursor = std::move(cursor);
  }

  DescriptionReader r(profile, report);
  r.Colour("MainTextColor", model.MainTextColor);
  r.Colour("TodayTextColor", model.TodayTextColor);
  r.Colour("StatusTextColor", model.StatusTextColor);
  r.Colour("ScrollTextColor", model.ScrollTextColor);
  r.Rectangle("HeaderRectangle", model.HeaderRectangle);
  r.Rectangle("ExitRectangle", model.ExitRectangle);
  r.Position("ExitPressedPoint", model.ExitPressedPoint);
  r.Position("ExitFocusPoint", model.ExitFocusPoint);
  r.Rectangle("HideRectangle", model.HideRectangle);
  r.Position("HidePressedPoint", model.HidePressedPoint);
  r.Position("HideFocusPoint", model.HideFocusPoint);
  r.Rectangle("AboutRectangle", model.AboutRectangle);
  r.Position("AboutPressedPoint", model.AboutPressedPoint);
  r.Position("AboutFocusPoint", model.AboutFocusPoint);
  r.Rectangle("MenuRectangle", model.MenuRectangle);
  r.Position("MenuPressedPoint", model.MenuPressedPoint);
  r.Position("MenuFocusPoint", model.MenuFocusPoint);
  r.Position("ArrowUpPoint", model.ArrowUpPoint);
  r.Position("ArrowUpMaskPoint", model.ArrowUpMaskPoint);
  r.Rectangle("DatesArrowUpRectangle", model.DatesArrowUpRectangle);
  r.Rectangle("EventsArrowUpRectangle", model.EventsArrowUpRectangle);
  model.ArrowUpImage = ImageAt(model.ArrowUpPoint, model.DatesArrowUpRectangle);
  r.Position("ArrowDownPoint", model.ArrowDownPoint);
  r.Position("ArrowDownMaskPoint", model.ArrowDownMaskPoint);
  r.Rectangle("DatesArrowDownRectangle", model.DatesArrowDownRectangle);
  r.Rectangle("EventsArrowDownRectangle", model.EventsArrowDownRectangle);
  model.ArrowDownImage = ImageAt(model.ArrowDownPoint, model.DatesArrowDownRectangle);
  r.Rectangle("DatesRectangle", model.DatesRectangle);
  r.Rectangle("EventsRectangle", model.EventsRectangle);
  r.Rectangle("StatusTimeRectangle", model.StatusTimeRectangle);
  r.Rectangle("StatusDayRectangle", model.StatusDayRectangle);
  r.Rectangle("StatusDateRectangle", model.StatusDateRectangle);
  r.Rectangle("ScrollRectangle", model.ScrollRectangle);
  r.Rectangle("AutoExitRectangle", model.AutoExitRectangle);
  r.Position("AboutWindowPoint", model.AboutWindowPoint);
  r.Rectangle("AboutTextRectangle", model.AboutTextRectangle);
  r.Rectangle("CheckRectangle", model.CheckRectangle);
  r.Position("CheckMaskPoint", model.CheckMaskPoint);
  r.Rectangle("UncheckRectangle", model.UncheckRectangle);
  r.Position("UncheckMaskPoint", model.UncheckMaskPoint);
  if (r.error) return false;

  // Optional: missing or malformed gives zeros without failing.
  // A missing RegionColor is the ordinary rectangular skin, not worth a warning.
  if (profile.HasKey(kCoordinates, "RegionColor"))
    r.Position("RegionColor", model.RegionColor, false);
  else
    model.RegionColor = Point{};
  r.Colour("LinkColor", model.LinkColor, false);
  r.Colour("OverColor", model.OverColor, false);
  return true;
}

std::string ReadSkinManufacturer(FileSystem& files, const std::string& descriptionPath) {
  std::string text;
  if (!files.ReadFile(descriptionPath, text)) return std::string();
  return ProfileFile(text).GetString(kCommon, "Manufacturer", kShortTextLimit);
}

void LoadBuiltInSkin(SkinDescription& model, std::string_view record, std::string_view mainPicture,
                     std::string_view aboutPicture) {
  auto decode = [](std::string_view bytes, Picture& slot, const char* source) {
    Picture picture;
    const bool ok = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M' ? DecodeBmpFile(bytes, picture)
                                                                            : DecodePackedDib(bytes, picture);
    if (!ok) return;
    picture.source = source;
    slot = std::move(picture);
  };
  decode(mainPicture, model.MainBitmap, "built-in picture 101");
  decode(aboutPicture, model.AboutBitmap, "built-in picture 105");
  model.Cursor = CursorSource{};
  model.Cursor.resourceId = kBuiltInCursor;

  auto at = [&](std::size_t offset) -> std::int32_t {
    if (offset + 4 > record.size()) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(record[offset + i]);
    return static_cast<std::int32_t>(v);
  };
  auto rect = [&](std::size_t o) { return Rect{at(o), at(o + 4), at(o + 8), at(o + 12)}; };
  auto point = [&](std::size_t o) { return Point{at(o), at(o + 4)}; };
  auto colour = [&](std::size_t o) { return static_cast<std::uint32_t>(at(o)); };

  model.FontSize = at(0);
  model.MainWidth = at(4);
  model.MainHeight = at(8);
  model.MainTextColor = colour(16);
  model.TodayTextColor = colour(20);
  model.StatusTextColor = colour(24);
  model.ScrollTextColor = colour(28);
  model.HeaderRectangle = rect(32);
  model.ExitRectangle = rect(48);
  model.ExitPressedPoint = point(64);
  model.ExitFocusPoint = point(72);
  model.HideRectangle = rect(80);
  model.HidePressedPoint = point(96);
  model.HideFocusPoint = point(104);
  model.AboutRectangle = rect(112);
  model.AboutPressedPoint = point(128);
  model.AboutFocusPoint = point(136);
  model.MenuRectangle = rect(144);
  model.MenuPressedPoint = point(160);
  model.MenuFocusPoint = point(168);
  model.ArrowUpPoint = point(176);
  model.ArrowUpMaskPoint = point(184);
  model.ArrowDownPoint = point(192);
  model.ArrowDownMaskPoint = point(200);
  model.DatesArrowUpRectangle = rect(208);
  model.DatesArrowDownRectangle = rect(224);
  model.EventsArrowUpRectangle = rect(240);
  model.EventsArrowDownRectangle = rect(256);
  model.DatesRectangle = rect(272);
  model.EventsRectangle = rect(288);
  model.StatusTimeRectangle = rect(304);
  model.StatusDayRectangle = rect(320);
  model.StatusDateRectangle = rect(336);
  model.ScrollRectangle = rect(352);
  model.AutoExitRectangle = rect(368);
  model.AboutWindowPoint = point(400);
  const Rect about = rect(384);  // stored in main-window coordinates
  model.AboutTextRectangle = Rect{about.left - model.AboutWindowPoint.x, about.top - model.AboutWindowPoint.y,
                                  about.right - model.AboutWindowPoint.x, about.bottom - model.AboutWindowPoint.y};
  model.AboutWidth = at(408);
  model.AboutHeight = at(412);
  model.CheckRectangle = rect(416);
  model.CheckMaskPoint = point(432);
  model.UncheckRectangle = rect(440);
  model.UncheckMaskPoint = point(456);
  model.ArrowUpImage = ImageAt(model.ArrowUpPoint, model.DatesArrowUpRectangle);
  model.ArrowDownImage = ImageAt(model.ArrowDownPoint, model.DatesArrowDownRectangle);
  model.LinkColor = 0x505050;
  model.OverColor = 0xFFFFFF;
}

void LoadBuiltInSkin(SkinDescription& model) {
  LoadBuiltInSkin(model, BuiltInSkinRecordBytes(), BuiltInMainPictureBytes(), BuiltInAboutPictureBytes());
}

}  // namespace qv
