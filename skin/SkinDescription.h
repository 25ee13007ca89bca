// The current skin's model: sizes, pictures, cursor, font, colours, rectangles and points, each
// member named as its key in the skin description. Filled by ReadSkinDescription (a skin
// folder) or LoadBuiltInSkin (the built-in record and pictures); read by every window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Cursor.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace qv {

struct SkinDescription {
  // Sizes and font. The font is asked for by SkinFontRequest (skin/SkinFont.h).
  std::int32_t MainWidth = 0;
  std::int32_t MainHeight = 0;
  std::int32_t AboutWidth = 0;
  std::int32_t AboutHeight = 0;
  std::int32_t FontSize = 0;
  std::string FontFace;  // at most 31 bytes
  // The face the skin font is made with, set by the loader that filled the model last: FontFace
  // or "Arial" for a description, always "Arial" for the built-in skin, which keeps FontFace.
  std::string SkinFontFace = "Arial";

  // Pictures. MainBitmap is the source of both the clean and the working main picture (the
  // adapter makes two device-dependent bitmaps of it); its image is what the outline trace reads.
  Picture MainBitmap;
  Picture AboutBitmap;
  // Optional pictures of twice the size (MainBitmap@2x, AboutBitmap@2x), for screens of 168 DPI
  // and more; ScaleSkin uses and empties them.
  Picture MainBitmap2x;
  Picture AboutBitmap2x;
  // A cursor from a skin folder is its file; the built-in skin uses cursor resource 102.
  CursorSource Cursor;

  // Colours 0x00BBGGRR.
  std::uint32_t MainTextColor = 0;
  std::uint32_t TodayTextColor = 0;
  std::uint32_t StatusTextColor = 0;
  std::uint32_t ScrollTextColor = 0;
  std::uint32_t LinkColor = 0;
  std::uint32_t OverColor = 0;

  // Rectangles in main-window (= main-picture) coordinates, right and bottom exclusive;
  // AboutTextRectangle is in about-window coordinates.
  Rect HeaderRectangle;
  Rect ExitRectangle;
  Rect HideRectangle;
  Rect AboutRectangle;
  Rect MenuRectangle;
  Rect DatesRectangle;
  Rect EventsRectangle;
  Rect StatusTimeRectangle;
  Rect StatusDayRectangle;
  Rect StatusDateRectangle;
  Rect ScrollRectangle;
  Rect AutoExitRectangle;
  Rect AboutTextRectangle;
  Rect CheckRectangle;    // ticked check image inside the main picture
  Rect UncheckRectangle;  // unticked check image inside the main picture
  // Only the top-left corners of the four arrow rectangles are positions on the window; the
  // size of both up arrows is that of DatesArrowUpRectangle, of both down arrows that of
  // DatesArrowDownRectangle.
  Rect DatesArrowUpRectangle;
  Rect DatesArrowDownRectangle;
  Rect EventsArrowUpRectangle;
  Rect EventsArrowDownRectangle;
  // Formed from ArrowUpPoint / ArrowDownPoint and the dates arrow rectangles' sizes.
  Rect ArrowUpImage;
  Rect ArrowDownImage;

  // Points in the main picture: button state images (the size of the button's rectangle),
  // arrow and check masks (the size of their image).
  Point ExitPressedPoint;
  Point ExitFocusPoint;
  Point HidePressedPoint;
  Point HideFocusPoint;
  Point AboutPressedPoint;
  Point AboutFocusPoint;
  Point MenuPressedPoint;
  Point MenuFocusPoint;
  Point ArrowUpPoint;
  Point ArrowUpMaskPoint;
  Point ArrowDownPoint;
  Point ArrowDownMaskPoint;
  Point CheckMaskPoint;
  Point UncheckMaskPoint;
  Point AboutWindowPoint;  // top-left of the about window inside the main window
  // A pixel of the outline colour in the main picture; (0, 0): no outline, rectangular window.
  Point RegionColor;
  // Set by ScaleSkin for a model above 96 DPI: the window's outline, made from the skin's own
  // picture (skin/WindowOutline.h); emptied by the loaders.
  std::optional<std::vector<Point>> ScaledOutline;
};

}  // namespace qv
