// Port: the main window's two off-screen surfaces behind one interface. CompositeSurface holds
// the working copy of the skin's main picture with the skin font selected, and always holds
// what the window shows; CleanSurface holds the untouched copy, the source of every restore,
// state image and mask. Callers hold FrameLock around every call.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/FontRequest.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace qv {

class Surface {
 public:
  virtual ~Surface() = default;

  // Creates both surfaces compatible with the window's screen; transparent text background.
  virtual bool Create() = 0;
  // Releases both surfaces (the destroy handler, after the scroll thread has stopped).
  virtual void Release() = 0;
  // Makes the working and the clean copy of the main picture and the font, and selects them
  // into the two surfaces; the font's metrics are measured again.
  virtual void SelectSkin(const Picture& mainPicture, const FontRequest& font) = 0;

  // Copies r from CleanSurface to the same place in CompositeSurface.
  virtual void Restore(const Rect& r) = 0;
  // Copies the target-sized block at source in CleanSurface to target in CompositeSurface.
  virtual void CopyImage(const Rect& target, Point source) = 0;
  // Combines the target-sized block at source in CleanSurface into target with AND / with OR.
  virtual void AndImage(const Rect& target, Point source) = 0;
  virtual void OrImage(const Rect& target, Point source) = 0;
  // Moves the pixels of r in CompositeSurface by dy rows (negative: up); the rows moved past
  // r's edge are dropped, the rows left behind keep what they held.
  virtual void ShiftRows(const Rect& r, int dy) = 0;
  // Copies r from CompositeSurface to the window's client area.
  virtual void Present(const Rect& r) = 0;

  // Draws text with its top-left at `at`, clipped to clip, in colour (0x00BBGGRR).
  virtual void DrawString(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) = 0;
  // Draws as DrawString does, for one text drawn again and again at a moving place (the
  // ticker): the surface may keep it rendered between the calls.
  virtual void DrawMovingText(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
    DrawString(at, text, clip, colour);
  }
  // Draws as DrawString does, for texts each drawn again and again at other places and in other
  // colours (the panes' lines, moved by every scroll step, and their halos): the surface may keep
  // the most recent ones rendered. Every draw of such a text goes through here, so that a text
  // drawn in pieces at its edges gives the same pixels as one drawn whole.
  virtual void DrawRepeatedText(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
    DrawString(at, text, clip, colour);
  }
  // Width of one character, and of a whole text, in the selected font.
  virtual int CharWidth(unsigned char c) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  // The font's height plus its external leading: the line height of the panes.
  virtual int LineHeight() = 0;

  // The colour of a pixel of CleanSurface, exactly as the skin's picture has it.
  virtual std::uint32_t CleanPixel(Point p) = 0;
  // Completes the platform's pending drawing before the lock is released.
  virtual void Flush() = 0;
};

}  // namespace qv
