// GDI implementation of the main window's surfaces.
#include "platform/win32/Win32Surface.h"

#include <string>

#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32SkinGdi.h"

namespace qv {

bool Win32Surface::Create() {
  // The window class has its own device context (CS_OWNDC): it is taken once and kept, so that
  // presenting, many times a second, costs no GetDC/ReleaseDC pair.
  window_dc_ = GetDC(window_);
  composite_ = GdiMade(CreateCompatibleDC(window_dc_));
  clean_ = GdiMade(CreateCompatibleDC(window_dc_));
  if (!composite_ || !clean_) return false;
  SetBkMode(composite_, TRANSPARENT);
  return true;
}

void Win32Surface::Release() {
  tickerStrip_.Release();
  compositeBitmap_.Restore();
  compositeFont_.Restore();
  cleanBitmap_.Restore();
  if (composite_) GdiGone(DeleteDC(composite_));
  if (clean_) GdiGone(DeleteDC(clean_));
  composite_ = clean_ = nullptr;
  for (HBITMAP* bitmap : {&workingPicture_, &cleanPicture_}) {
    if (*bitmap) GdiGone(DeleteObject(*bitmap));
    *bitmap = nullptr;
  }
  if (font_) GdiGone(DeleteObject(font_));
  font_ = nullptr;
  compositePixels_ = PixelRows{};
  if (window_dc_) ReleaseDC(window_, window_dc_);
  window_dc_ = nullptr;
  textColour_ = CLR_INVALID;
}

void Win32Surface::SelectSkin(const Picture& mainPicture, const FontRequest& request) {
  if (!composite_ || !clean_) return;
  HDC screen = GetDC(window_);
  PixelRows workingPixels;
  HBITMAP working = MakeSkinSection(screen, mainPicture, &workingPixels);
  HBITMAP clean = MakeSkinBitmap(screen, mainPicture);
  ReleaseDC(window_, screen);
  // A picture that cannot be made leaves the one before in place.
  if (working && clean) {
    compositeBitmap_.Select(composite_, working);
    cleanBitmap_.Select(clean_, clean);
    if (workingPicture_) GdiGone(DeleteObject(workingPicture_));
    if (cleanPicture_) GdiGone(DeleteObject(cleanPicture_));
    workingPicture_ = working;
    cleanPicture_ = clean;
    compositePixels_ = workingPixels;
  } else {
    if (working) GdiGone(DeleteObject(working));
    if (clean) GdiGone(DeleteObject(clean));
  }

  HFONT font = MakeSkinFont(request);
  if (font) {
    tickerStrip_.Forget();
    compositeFont_.Select(composite_, font);
    if (font_) GdiGone(DeleteObject(font_));
    font_ = font;
  }
  MeasureFont();
}

void Win32Surface::MeasureFont() {
  TEXTMETRICA metrics{};
  if (GetTextMetricsA(composite_, &metrics)) lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
  for (int c = 0; c < 256; ++c) {
    char one = static_cast<char>(c);
    SIZE size{};
    widths_[c] = GetTextExtentPoint32A(composite_, &one, 1, &size) ? size.cx : 0;
  }
}

void Win32Surface::Blit(const Rect& target, Point source, DWORD rop) {
  if (!composite_ || !clean_) return;
  BitBlt(composite_, target.left, target.top, target.Width(), target.Height(), clean_, source.x, source.y, rop);
}

void Win32Surface::Restore(const Rect& r) { Blit(r, Point{r.left, r.top}, SRCCOPY); }
void Win32Surface::CopyImage(const Rect& target, Point source) { Blit(target, source, SRCCOPY); }
void Win32Surface::AndImage(const Rect& target, Point source) { Blit(target, source, SRCAND); }
void Win32Surface::OrImage(const Rect& target, Point source) { Blit(target, source, SRCPAINT); }

void Win32Surface::ShiftRows(const Rect& r, int dy) {
  const int moved = r.Height() - (dy < 0 ? -dy : dy);
  if (!composite_ || moved <= 0) return;
  // A copy inside one bitmap: GDI orders the rows so that overlapping source and target agree.
  const int from = dy < 0 ? r.top - dy : r.top;
  BitBlt(composite_, r.left, from + dy, r.Width(), moved, composite_, r.left, from, SRCCOPY);
}

void Win32Surface::Present(const Rect& r) {
  if (!composite_ || !window_dc_) return;
  BitBlt(window_dc_, r.left, r.top, r.Width(), r.Height(), composite_, r.left, r.top, SRCCOPY);
}

void Win32Surface::DrawString(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
  if (!composite_ || text.empty()) return;
  // Only the characters that can reach the clip rectangle are handed to GDI: the ticker draws
  // a long text of which a few words show. One character more on each side keeps overhangs.
  size_t first = 0;
  int x = at.x;
  while (first + 1 < text.size() && x + CharWidth(static_cast<unsigned char>(text[first])) +
                                            CharWidth(static_cast<unsigned char>(text[first + 1])) <
                                        clip.left) {
    x += CharWidth(static_cast<unsigned char>(text[first]));
    ++first;
  }
  size_t last = first;
  for (int end = x; last < text.size() && end <= clip.right; ++last)
    end += CharWidth(static_cast<unsigned char>(text[last]));
  if (last < text.size()) ++last;
  COLORREF wanted = static_cast<COLORREF>(colour & 0xFFFFFF);
  if (wanted != textColour_) {
    SetTextColor(composite_, wanted);
    textColour_ = wanted;
  }
  const RECT area = ToRECT(clip);
  ExtTextOutA(composite_, x, at.y, ETO_CLIPPED, &area, text.data() + first, static_cast<UINT>(last - first), nullptr);
}

void Win32Surface::DrawMovingText(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
  if (!composite_ || text.empty()) return;
  const PixelRows* coverage =
      compositePixels_.bits ? tickerStrip_.Coverage(composite_, font_, text, TextWidth(text), lineHeight_) : nullptr;
  if (!coverage) {
    DrawString(at, text, clip, colour);
    return;
  }
  // The restores and blits before this call must have reached the picture's memory.
  GdiFlush();
  BlendCoverage(compositePixels_, *coverage, Point{at.x - tickerStrip_.Pad(), at.y}, clip, colour);
}

int Win32Surface::TextWidth(std::string_view text) {
  // The sum of the measured character widths: the same as GetTextExtentPoint32 for the
  // program's fonts, without a call into GDI for every animation step.
  int width = 0;
  for (char c : text) width += CharWidth(static_cast<unsigned char>(c));
  return width;
}

std::uint32_t Win32Surface::CleanPixel(Point p) {
  if (!clean_) return 0;
  COLORREF colour = GetPixel(clean_, p.x, p.y);
  return colour == CLR_INVALID ? 0 : static_cast<std::uint32_t>(colour);
}

}  // namespace qv
