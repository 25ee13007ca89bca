// ReadSkinDescription, LoadSkinBitmap and LoadBuiltInSkin.
#include "skin/SkinReader.h"

#include "skin/BmpDecoder.h"
#include "skin/CursorFile.h"
#include "skin/ProfileFile.h"
#include "skin/SkinArchive.h"
#include "skin/SkinKeys.h"
#include "skin/SkinValues.h"

#include <utility>

namespace qv {

namespace {

constexpr const char* kCommon = "COMMON";

// Reads one colour or coordinate key at a time into the model and remembers in error whether one
// was bad. It holds the profile by reference, so the profile must outlive it.
class DescriptionReader {
 public:
  DescriptionReader(const ProfileFile& profile, SkinReadReport* report) : profile_(profile), report_(report) {}

  // Dispatches on the key's kind: each kind uses its own member pointer of the row, its own length
  // limit and its own parser. A key that does not parse goes to Malformed, and reading carries on
  // with the next key, so one pass can list several bad keys.
  void Read(const SkinKey& key, SkinDescription& model) {
    if (key.need == SkinKeyNeed::Derived) return;
    const char* section = key.Section();
    // A missing RegionColor is the ordinary rectangular skin, not worth a warning.
    if (key.need == SkinKeyNeed::Quiet && !profile_.HasKey(section, key.name)) {
      model.*key.point = Point{};
      return;
    }
    bool ok = false;
    switch (key.kind) {
      case SkinKeyKind::Colour:
        ok = ParseSkinColour(profile_.GetString(section, key.name, kColourLimit), model.*key.colour);
        break;
      case SkinKeyKind::Rectangle:
        ok = ParseSkinRectangle(profile_.GetString(section, key.name, kRectangleLimit), model.*key.rectangle);
        break;
      case SkinKeyKind::Point:
        ok = ParseSkinPoint(profile_.GetString(section, key.name, kPointLimit), model.*key.point);
        break;
    }
    if (!ok) Malformed(section, key.name, key.need == SkinKeyNeed::Required);
  }

  // Set for a bad optional key as well as a required one, so it tells whether the skin is usable
  // only while nothing but required keys has been read.
  bool error = false;

 private:
  // GetString gives an empty string both for a missing key and for an empty value, so HasKey
  // decides between "is missing" and "is malformed". The error flag is set before the report is
  // looked at: a caller without a report still learns of the failure.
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

// Always returns false, so that a loader can record the reason and leave in one return statement.
bool Failure(SkinReadReport* report, std::string text) {
  if (report) report->failures.push_back(std::move(text));
  return false;
}

// A rectangle with its corner at p and the size of sizeOf, whose own position does not count: p
// (10, 20) with a rectangle (5, 5, 17, 13) gives (10, 20, 22, 28).
Rect ImageAt(Point p, const Rect& sizeOf) { return Rect{p.x, p.y, p.x + sizeOf.Width(), p.y + sizeOf.Height()}; }

}  // namespace

// Decodes into a local picture and moves it into slot only after success, which is what keeps the
// old picture on a failed read or decode.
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

// Works in the order sizes, pictures, cursor, required keys, optional keys, writing straight into
// the model as it goes. A failure therefore leaves a mix of the new skin and the one before it,
// and the model must be filled again before use.
bool ReadSkinDescription(FileSystem& files, const std::string& folder, const std::string& descriptionPath,
                         SkinDescription& model, CursorFiles* cursors, SkinReadReport* report) {
  std::string text;
  // An unreadable file becomes an empty profile instead of an early return; GetInt then gives 0
  // for each size, and the size check below ends the read.
  ProfileFile profile = files.ReadFile(descriptionPath, text) ? ProfileFile(text) : ProfileFile();
  if (text.empty() && report) report->warnings.push_back("the description is empty or cannot be read");

  model.ScaledOutline.reset();
  model.FontFace = profile.GetString(kCommon, "FontFace", kShortTextLimit);
  // All sizes are stored before any is checked. GetInt gives 0 for a missing key, for text and for
  // a real 0, so one comparison catches the three, and HasKey only chooses the wording.
  for (const SkinSizeKey& key : SkinSizeKeys()) model.*key.member = profile.GetInt(kCommon, key.name);
  for (const SkinSizeKey& key : SkinSizeKeys())
    if (model.*key.member == 0)
      return Failure(report, std::string("COMMON/") + key.name +
                                 (profile.HasKey(kCommon, key.name) ? " is 0 or not a number" : " is missing"));
  // A window of a negative size is not seen at all (the system makes it 1 x 1 or nothing), and
  // an unseen main window cannot be given another skin: such a description is damaged.
  for (const SkinSizeKey& key : SkinSizeKeys())
    if (key.windowSize && model.*key.member < 0)
      return Failure(report, std::string("COMMON/") + key.name + " is " + std::to_string(model.*key.member) +
                                 ": a window of that size cannot be seen");

  // Pictures that do not load leave their slots as they were; that does not fail the skin.
  auto picture = [&](const char* key, Picture& slot) {
    // Returns false only when the key has no value. A named picture that does not load is a
    // warning and still returns true. The name is checked before it is joined to the folder, so a
    // refused name is never opened; why holds the reason of whichever step stopped the chain.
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
  // The larger pictures are optional: one that is missing or does not load is not used.
  for (auto [key, slot] : {std::pair{"MainBitmap@2x", &model.MainBitmap2x}, {"AboutBitmap@2x", &model.AboutBitmap2x}}) {
    *slot = Picture{};
    // The slot was emptied first, unlike those of the main pictures: a larger picture left from an
    // earlier skin must not be paired with this skin's picture.
    const std::string name = profile.GetString(kCommon, key, kFileNameLimit);
    std::string why;
    if (!name.empty() &&
        (!IsSafeMemberName(name, &why) || !LoadSkinBitmap(files, JoinPath(files, folder, name), *slot, &why)) && report)
      report->warnings.push_back(std::string(key) + " \"" + name + "\" does not load: " + why);
  }

  const std::string cursorName = profile.GetString(kCommon, "Cursor", kFileNameLimit);
  if (cursorName.empty()) return Failure(report, "COMMON/Cursor is missing or empty");
  model.Cursor = CursorSource{};
  {
    CursorSource cursor;
    // The starting text serves a failed ReadFile, which gives no reason of its own; the checks
    // before and after it are handed why to fill in theirs.
    std::string why = "cannot be read";
    cursor.path = JoinPath(files, folder, cursorName);
    if (!IsSafeMemberName(cursorName, &why) || !files.ReadFile(cursor.path, cursor.bytes) ||
        !CheckCursorFile(cursor.bytes, cursor.animated, &why))
      return Failure(report, "Cursor \"" + cursorName + "\" does not load: " + why);
    if (cursors && !cursors->Loads(cursor.path))
      return Failure(report, "Cursor \"" + cursorName + "\" does not load: the system refuses it as a cursor");
    model.Cursor = std::move(cursor);
  }

  // Every required key is read, so that the report names all that are wrong; the optional
  // ones only once the skin is known to be usable.
  DescriptionReader r(profile, report);
  for (const SkinKey& key : SkinKeys())
    if (key.need == SkinKeyNeed::Required) r.Read(key, model);
  model.ArrowUpImage = ImageAt(model.ArrowUpPoint, model.DatesArrowUpRectangle);
  model.ArrowDownImage = ImageAt(model.ArrowDownPoint, model.DatesArrowDownRectangle);
  // Must stand between the two passes: the second one also sets error, for optional keys that do
  // not fail the skin.
  if (r.error) return false;
  for (const SkinKey& key : SkinKeys())
    if (key.need != SkinKeyNeed::Required) r.Read(key, model);
  // Reached only on success, so a failed read leaves SkinFontFace at the earlier skin's face
  // although FontFace is already replaced.
  model.SkinFontFace = model.FontFace.empty() ? "Arial" : model.FontFace;
  return true;
}

std::string ReadSkinManufacturer(FileSystem& files, const std::string& descriptionPath) {
  std::string text;
  if (!files.ReadFile(descriptionPath, text)) return std::string();
  return ProfileFile(text).GetString(kCommon, "Manufacturer", kShortTextLimit);
}

// Fills the model without a way to fail: what cannot be decoded or lies beyond the record's end is
// passed over or becomes 0. The steps after the key loop use values the loop has stored and must
// stay behind it.
void LoadBuiltInSkin(SkinDescription& model, const BuiltInSkinBytes& bytes, PictureParts parts) {
  auto decode = [parts](std::string_view bytes, Picture& slot, const char* source) {
    Picture picture;
    // A whole BMP file starts with the letters BM, while a packed DIB starts with the size of its
    // header, so two bytes are enough to pick the decoder.
    const bool ok = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'
                        ? DecodeBmpFile(bytes, picture, nullptr, parts)
                        : DecodePackedDib(bytes, picture, nullptr, parts);
    if (!ok) return;
    picture.source = source;
    slot = std::move(picture);
  };
  model.ScaledOutline.reset();
  // Emptied before decoding because decode leaves a slot alone on failure; otherwise an earlier
  // skin's larger picture could remain.
  model.MainBitmap2x = Picture{};
  model.AboutBitmap2x = Picture{};
  decode(bytes.mainPicture, model.MainBitmap, "built-in picture 101");
  decode(bytes.aboutPicture, model.AboutBitmap, "built-in picture 105");
  decode(bytes.mainPicture2x, model.MainBitmap2x, "built-in picture 161");
  decode(bytes.aboutPicture2x, model.AboutBitmap2x, "built-in picture 162");
  const std::string_view record = bytes.record;
  model.Cursor = CursorSource{};
  model.Cursor.resourceId = kBuiltInCursor;

  // Reads a little-endian integer from its highest byte down: bytes 10 01 00 00 (hex) give 0x110 =
  // 272. The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
  // others. An integer that does not fit wholly in the record reads as 0.
  auto at = [&](std::size_t offset) -> std::int32_t {
    if (offset + 4 > record.size()) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(record[offset + i]);
    return static_cast<std::int32_t>(v);
  };
  for (const SkinSizeKey& key : SkinSizeKeys()) model.*key.member = at(key.builtInOffset);
  for (const SkinKey& key : SkinKeys()) {
    const std::size_t o = key.builtInOffset;
    // Such a key keeps its present value here; the link colours are set after the loop.
    if (o == kNotInBuiltInRecord) continue;
    switch (key.kind) {
      case SkinKeyKind::Colour:
        model.*key.colour = static_cast<std::uint32_t>(at(o));
        break;
      case SkinKeyKind::Rectangle:
        // Four integers in a row: left, top, right, bottom. Each is bounds-checked by itself, so a
        // record that ends inside a rectangle zeroes only its remaining edges.
        model.*key.rectangle = Rect{at(o), at(o + 4), at(o + 8), at(o + 12)};
        break;
      case SkinKeyKind::Point:
        model.*key.point = Point{at(o), at(o + 4)};
        break;
    }
  }
  const Rect about = model.AboutTextRectangle;  // stored in main-window coordinates
  // Moves the rectangle into about-window coordinates, as the model keeps it: a left edge of 120
  // with the about window at x = 100 becomes 20. Both corners move alike, so its size stays.
  model.AboutTextRectangle = Rect{about.left - model.AboutWindowPoint.x, about.top - model.AboutWindowPoint.y,
                                  about.right - model.AboutWindowPoint.x, about.bottom - model.AboutWindowPoint.y};
  model.ArrowUpImage = ImageAt(model.ArrowUpPoint, model.DatesArrowUpRectangle);
  model.ArrowDownImage = ImageAt(model.ArrowDownPoint, model.DatesArrowDownRectangle);
  // Not in the record: the link colours of the about window.
  model.LinkColor = 0x505050;
  model.OverColor = 0xFFFFFF;
  model.SkinFontFace = "Arial";  // whatever FontFace an earlier skin left
}

}  // namespace qv
