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
  Win32TextStrip() = default;
  ~Win32TextStrip() { Release(); }
  Win32TextStrip(const Win32TextStrip&) = delete;
  Win32TextStrip& operator=(const Win32TextStrip&) = delete;

  // The coverage of text in font, its first character's origin at (Pad(), 0), rendered when
  // the text or the font differs from the last call's; null when no strip can hold it (a text
  // wider than the strip's limit is drawn directly by the caller).
  const PixelRows* Coverage(HDC compatible, HFONT font, std::string_view text, int width, int height);
  // Room left of the first character for the glyphs that reach beyond their origin.
  int Pad() const { return pad_; }
  // Lets go of the font (before it is deleted); the next call renders again.
  void Forget() {
    selectedFont_.Restore();
    font_ = nullptr;
    text_.clear();
  }
  void Release();

 private:
  bool Fit(HDC compatible, int width, int height);

  HDC dc_ = nullptr;
  HBITMAP section_ = nullptr;
  SelectedObject selectedSection_;
  SelectedObject selectedFont_;
  PixelRows allocated_;  // the whole section
  PixelRows used_;       // its part the text covers
  std::string text_;
  HFONT font_ = nullptr;
  int pad_ = 0;
};

}  // namespace qv
