// The ticker's text rendered once as glyph coverage, white on black in a strip of its own, so
// that each animation step blends it into the working picture instead of drawing it again.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/TextCoverage.h"
#include "platform/win32/Win32Gdi.h"

namespace qv {

class Win32TextStrip {
 public:
  // margin: rows kept above and below the line, for glyphs that paint past the font's height.
  explicit Win32TextStrip(int margin = 0) : margin_(margin) {}
  ~Win32TextStrip() { Release(); }
  Win32TextStrip(const Win32TextStrip&) = delete;
  Win32TextStrip& operator=(const Win32TextStrip&) = delete;

  // The coverage of text in font, its first character's origin at Origin(), rendered when
  // the text or the font differs from the last call's; null when no strip can hold it (a text
  // wider than the strip's limit is drawn directly by the caller).
  const PixelRows* Coverage(HDC compatible, HFONT font, std::string_view text, int width, int height);
  // The text drawn by the system in its colour twice, on black in the first half of the rows
  // and on white in the second, its first character's origin at Origin() in the first; null
  // as for Coverage. Rendered at every call.
  const PixelRows* OnBlackAndWhite(HDC compatible, HFONT font, std::string_view text, int width, int height,
                                   COLORREF colour);
  // Room left of the first character for the glyphs that reach beyond their origin.
  int Pad() const { return pad_; }
  Point Origin() const { return Point{pad_, margin_}; }
  // Lets go of the font (before it is deleted); the next call renders again.
  void Forget() {
    selectedFont_.Restore();
    font_ = nullptr;
    text_.clear();
  }
  void Release();

 private:
  bool Fit(HDC compatible, int width, int height);
  // Draws text in colour on `backgrounds` stacked blocks of the strip (black, then white).
  bool Render(HDC compatible, HFONT font, std::string_view text, int width, int height, COLORREF colour,
              int backgrounds);

  HDC dc_ = nullptr;
  HBITMAP section_ = nullptr;
  SelectedObject selectedSection_;
  SelectedObject selectedFont_;
  PixelRows allocated_;  // the whole section
  PixelRows used_;       // its part the text covers
  std::string text_;
  HFONT font_ = nullptr;
  COLORREF colour_ = CLR_INVALID;  // the text colour selected into dc_
  int pad_ = 0;
  int margin_;
};

}  // namespace qv
