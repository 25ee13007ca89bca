// Rendering the ticker's text into its coverage strip.
#include "platform/win32/Win32TextStrip.h"

#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32SkinGdi.h"

namespace qv {

namespace {

// Wider texts are drawn directly: a strip for them would cost more memory than the time it saves.
constexpr int kMaxStripWidth = 4096;
// Sections grow in steps of this many pixels, so that texts of similar lengths share one.
constexpr int kWidthStep = 256;

}  // namespace

const PixelRows* Win32TextStrip::Coverage(HDC compatible, HFONT font, std::string_view text, int width, int height) {
  if (!font || text.empty() || height <= 0) return nullptr;
  if (font == font_ && text == text_) return &used_;
  if (!Render(compatible, font, text, width, height, RGB(255, 255, 255), 1)) return nullptr;
  text_.assign(text);
  return &used_;
}

const PixelRows* Win32TextStrip::OnBlackAndWhite(HDC compatible, HFONT font, std::string_view text, int width,
                                                 int height, COLORREF colour) {
  if (!font || text.empty() || height <= 0) return nullptr;
  return Render(compatible, font, text, width, height, colour, 2) ? &used_ : nullptr;
}

bool Win32TextStrip::Render(HDC compatible, HFONT font, std::string_view text, int width, int height, COLORREF colour,
                            int backgrounds) {
  const int pad = height;
  const int wanted = width + 2 * pad;
  const int rows = height + 2 * margin_;
  text_.clear();
  if (wanted > kMaxStripWidth || !Fit(compatible, wanted, rows * backgrounds)) return false;
  if (font != font_) {
    selectedFont_.Select(dc_, font);
    font_ = font;
  }
  if (colour != colour_) {
    SetTextColor(dc_, colour);
    colour_ = colour;
  }
  for (int k = 0; k < backgrounds; ++k) {
    PatBlt(dc_, 0, k * rows, wanted, rows, k == 0 ? BLACKNESS : WHITENESS);
    ExtTextOutA(dc_, pad, k * rows + margin_, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
  }
  // The glyphs must be in the section's memory before anyone reads it.
  GdiFlush();
  pad_ = pad;
  used_ = PixelRows{allocated_.bits, wanted, rows * backgrounds, allocated_.stride};
  return true;
}

bool Win32TextStrip::Fit(HDC compatible, int width, int height) {
  if (!dc_) {
    dc_ = GdiMade(CreateCompatibleDC(compatible));
    if (!dc_) return false;
    SetBkMode(dc_, TRANSPARENT);
    colour_ = CLR_INVALID;
  }
  if (section_ && allocated_.width >= width && allocated_.height == height) return true;
  PixelRows pixels;
  HBITMAP section = MakePixelSection(compatible, (width + kWidthStep - 1) / kWidthStep * kWidthStep, height, &pixels);
  if (!section) return false;
  selectedSection_.Select(dc_, section);
  if (section_) GdiGone(DeleteObject(section_));
  section_ = section;
  allocated_ = pixels;
  text_.clear();
  return true;
}

void Win32TextStrip::Release() {
  Forget();
  selectedSection_.Restore();
  if (dc_) GdiGone(DeleteDC(dc_));
  if (section_) GdiGone(DeleteObject(section_));
  dc_ = nullptr;
  section_ = nullptr;
  allocated_ = used_ = PixelRows{};
}

}  // namespace qv
