// The drawing port on GDI: two memory device contexts compatible with the window's screen,
// holding the working copy of the skin's main picture (a 32-bit section, whose pixels take the
// ticker's glyphs) and the clean one; the skin font is selected into the working one with a
// transparent text background.
#pragma once

#include <windows.h>

#include "platform/CoverageCache.h"
#include "platform/Surface.h"
#include "platform/TextCoverage.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32TextStrip.h"

namespace qv {

class Win32Surface final : public Surface {
 public:
  explicit Win32Surface(HWND window);
  ~Win32Surface() override { Release(); }
  Win32Surface(const Win32Surface&) = delete;
  Win32Surface& operator=(const Win32Surface&) = delete;

  bool Create() override;
  void Release() override;
  void SelectSkin(const Picture& mainPicture, const FontRequest& font) override;

  void Restore(const Rect& r) override;
  void CopyImage(const Rect& target, Point source) override;
  void AndImage(const Rect& target, Point source) override;
  void OrImage(const Rect& target, Point source) override;
  void ShiftRows(const Rect& r, int dy) override;
  void Present(const Rect& r) override;

  void DrawString(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) override;
  void DrawMovingText(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) override;
  void DrawRepeatedText(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) override;
  int CharWidth(unsigned char c) override { return widths_[c]; }
  int TextWidth(std::string_view text) override;
  int LineHeight() override { return lineHeight_; }
  std::uint32_t CleanPixel(Point p) override;
  void Flush() override {
    GdiFlush();
    drawingPending_ = false;
  }

  // The working surface, for a window that paints from it in its own paint handler.
  HDC Composite() const { return composite_; }

 private:
  void Blit(const Rect& target, Point source, DWORD rop);
  void MeasureFont();
  // The rendering of a repeated text in colour, kept or made now; null when it is drawn directly.
  const KeptCoverage* RepeatedRendering(std::string_view text, std::uint32_t colour);
  // Brings GDI's drawing into the working picture's memory before the program writes there.
  void SyncPixels();

  HWND window_;
  HDC window_dc_ = nullptr;            // the window's own device context (CS_OWNDC), kept while created
  COLORREF textColour_ = CLR_INVALID;  // the text colour selected into composite_
  HDC composite_ = nullptr;
  HDC clean_ = nullptr;
  HBITMAP workingPicture_ = nullptr;  // a section: the ticker's glyphs are blended into its pixels
  PixelRows compositePixels_;
  Win32TextStrip tickerStrip_;
  Win32TextStrip repeatedStrip_;  // renders a repeated text for repeatedTexts_ to keep
  CoverageCache repeatedTexts_;
  bool drawingPending_ = false;  // GDI drew into composite_ since the last flush
  HBITMAP cleanPicture_ = nullptr;
  // What the two contexts held before the skin's pictures and font, put back by Release.
  SelectedObject compositeBitmap_;
  SelectedObject cleanBitmap_;
  SelectedObject compositeFont_;
  HFONT font_ = nullptr;
  // The font's character widths, measured once per skin: the panes measure one character
  // at a time, many times a second.
  int widths_[256] = {};
  int lineHeight_ = 0;
};

}  // namespace qv
