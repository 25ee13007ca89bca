// The skin description key tables.
#include "skin/SkinKeys.h"

namespace qv {
namespace {

// Ties the key names of a skin description to the members of SkinDescription and to byte offsets
// in the built-in record. Two constant tables hold the rows, one for colours, rectangles and
// points and one for the sizes, and the two functions at the end hand them out. Small constexpr
// helpers build the rows of the first table, so that a row's kind always agrees with the one
// member pointer it sets. Code that walks the tables can then fill the model through those
// pointers without naming its members.
constexpr SkinKey Colour(const char* name, std::uint32_t SkinDescription::*member, SkinKeyNeed need,
                         std::size_t offset) {
  // The three pointers stand in the order colour, rectangle, point, and the two that do not fit
  // the kind are null, so the kind must be looked at before one is used.
  return SkinKey{name, SkinKeyKind::Colour, need, offset, member, nullptr, nullptr};
}
// A rectangle takes 16 bytes of the record: HeaderRectangle starts at 32 and ExitRectangle follows
// at 48.
constexpr SkinKey Rectangle(const char* name, Rect SkinDescription::*member, SkinKeyNeed need, std::size_t offset) {
  return SkinKey{name, SkinKeyKind::Rectangle, need, offset, nullptr, member, nullptr};
}
// A point takes 8 bytes of the record: ExitPressedPoint is at 64 and ExitFocusPoint at 72.
// RegionColor is built here too, since the model keeps the place of a pixel for it and not a
// colour value.
constexpr SkinKey Position(const char* name, Point SkinDescription::*member, SkinKeyNeed need, std::size_t offset) {
  return SkinKey{name, SkinKeyKind::Point, need, offset, nullptr, nullptr, member};
}

// The built-in record holds AboutTextRectangle in main-window coordinates; LoadBuiltInSkin
// moves it into the about window's.
constexpr SkinKey kKeys[] = {
    Colour("MainTextColor", &SkinDescription::MainTextColor, SkinKeyNeed::Required, 16),
    Colour("TodayTextColor", &SkinDescription::TodayTextColor, SkinKeyNeed::Required, 20),
    Colour("StatusTextColor", &SkinDescription::StatusTextColor, SkinKeyNeed::Required, 24),
    Colour("ScrollTextColor", &SkinDescription::ScrollTextColor, SkinKeyNeed::Required, 28),
    Rectangle("HeaderRectangle", &SkinDescription::HeaderRectangle, SkinKeyNeed::Required, 32),
    Rectangle("ExitRectangle", &SkinDescription::ExitRectangle, SkinKeyNeed::Required, 48),
    Position("ExitPressedPoint", &SkinDescription::ExitPressedPoint, SkinKeyNeed::Required, 64),
    Position("ExitFocusPoint", &SkinDescription::ExitFocusPoint, SkinKeyNeed::Required, 72),
    Rectangle("HideRectangle", &SkinDescription::HideRectangle, SkinKeyNeed::Required, 80),
    Position("HidePressedPoint", &SkinDescription::HidePressedPoint, SkinKeyNeed::Required, 96),
    Position("HideFocusPoint", &SkinDescription::HideFocusPoint, SkinKeyNeed::Required, 104),
    Rectangle("AboutRectangle", &SkinDescription::AboutRectangle, SkinKeyNeed::Required, 112),
    Position("AboutPressedPoint", &SkinDescription::AboutPressedPoint, SkinKeyNeed::Required, 128),
    Position("AboutFocusPoint", &SkinDescription::AboutFocusPoint, SkinKeyNeed::Required, 136),
    Rectangle("MenuRectangle", &SkinDescription::MenuRectangle, SkinKeyNeed::Required, 144),
    Position("MenuPressedPoint", &SkinDescription::MenuPressedPoint, SkinKeyNeed::Required, 160),
    Position("MenuFocusPoint", &SkinDescription::MenuFocusPoint, SkinKeyNeed::Required, 168),
    Position("ArrowUpPoint", &SkinDescription::ArrowUpPoint, SkinKeyNeed::Required, 176),
    Position("ArrowUpMaskPoint", &SkinDescription::ArrowUpMaskPoint, SkinKeyNeed::Required, 184),
    Rectangle("DatesArrowUpRectangle", &SkinDescription::DatesArrowUpRectangle, SkinKeyNeed::Required, 208),
    Rectangle("EventsArrowUpRectangle", &SkinDescription::EventsArrowUpRectangle, SkinKeyNeed::Required, 240),
    Rectangle("ArrowUpImage", &SkinDescription::ArrowUpImage, SkinKeyNeed::Derived, kNotInBuiltInRecord),
    Position("ArrowDownPoint", &SkinDescription::ArrowDownPoint, SkinKeyNeed::Required, 192),
    Position("ArrowDownMaskPoint", &SkinDescription::ArrowDownMaskPoint, SkinKeyNeed::Required, 200),
    Rectangle("DatesArrowDownRectangle", &SkinDescription::DatesArrowDownRectangle, SkinKeyNeed::Required, 224),
    Rectangle("EventsArrowDownRectangle", &SkinDescription::EventsArrowDownRectangle, SkinKeyNeed::Required, 256),
    Rectangle("ArrowDownImage", &SkinDescription::ArrowDownImage, SkinKeyNeed::Derived, kNotInBuiltInRecord),
    Rectangle("DatesRectangle", &SkinDescription::DatesRectangle, SkinKeyNeed::Required, 272),
    Rectangle("EventsRectangle", &SkinDescription::EventsRectangle, SkinKeyNeed::Required, 288),
    Rectangle("StatusTimeRectangle", &SkinDescription::StatusTimeRectangle, SkinKeyNeed::Required, 304),
    Rectangle("StatusDayRectangle", &SkinDescription::StatusDayRectangle, SkinKeyNeed::Required, 320),
    Rectangle("StatusDateRectangle", &SkinDescription::StatusDateRectangle, SkinKeyNeed::Required, 336),
    Rectangle("ScrollRectangle", &SkinDescription::ScrollRectangle, SkinKeyNeed::Required, 352),
    Rectangle("AutoExitRectangle", &SkinDescription::AutoExitRectangle, SkinKeyNeed::Required, 368),
    Position("AboutWindowPoint", &SkinDescription::AboutWindowPoint, SkinKeyNeed::Required, 400),
    Rectangle("AboutTextRectangle", &SkinDescription::AboutTextRectangle, SkinKeyNeed::Required, 384),
    Rectangle("CheckRectangle", &SkinDescription::CheckRectangle, SkinKeyNeed::Required, 416),
    Position("CheckMaskPoint", &SkinDescription::CheckMaskPoint, SkinKeyNeed::Required, 432),
    Rectangle("UncheckRectangle", &SkinDescription::UncheckRectangle, SkinKeyNeed::Required, 440),
    Position("UncheckMaskPoint", &SkinDescription::UncheckMaskPoint, SkinKeyNeed::Required, 456),
    Position("RegionColor", &SkinDescription::RegionColor, SkinKeyNeed::Quiet, kNotInBuiltInRecord),
    Colour("LinkColor", &SkinDescription::LinkColor, SkinKeyNeed::Optional, kNotInBuiltInRecord),
    Colour("OverColor", &SkinDescription::OverColor, SkinKeyNeed::Optional, kNotInBuiltInRecord),
};

// These offsets fill places that kKeys leaves free: FontSize, MainWidth and MainHeight lie before
// the first colour at 16, and the about sizes at 408 and 412 lie between AboutWindowPoint and
// CheckRectangle. Neither table has a row for offset 12. The last row of the record,
// UncheckMaskPoint at 456, ends at 464, the record's full length, so a changed offset must not
// overlap a neighbour or pass that end.
constexpr SkinSizeKey kSizeKeys[] = {
    {"MainWidth", &SkinDescription::MainWidth, 4, true},     {"MainHeight", &SkinDescription::MainHeight, 8, true},
    {"AboutWidth", &SkinDescription::AboutWidth, 408, true}, {"AboutHeight", &SkinDescription::AboutHeight, 412, true},
    {"FontSize", &SkinDescription::FontSize, 0, false},
};

}  // namespace

// Rows come in table order, not by offset. ArrowUpImage and ArrowDownImage stand after the point
// and the dates arrow rectangle they are formed from, and AboutWindowPoint stands before
// AboutTextRectangle; keep that order when adding rows.
std::span<const SkinKey> SkinKeys() { return kKeys; }
// Both spans take their length from the array and view constant data that lives as long as the
// program, so a new row needs no count changed.
std::span<const SkinSizeKey> SkinSizeKeys() { return kSizeKeys; }

}  // namespace qv
