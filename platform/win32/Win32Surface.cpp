// GDI implementation of the main window's surfaces.
#include "platform/win32/Win32Surface.h"

#include <string>

#include "skin/SkinDescription.h"

namespace qv {
namespace {

// A device-dependent bitmap for dc from the picture's checked BMP data; null when it has none.
HBITMAP MakeBitmap(HDC dc, const SkinPicture& picture) {
  if (picture.bitmapInfo.size() < sizeof(BITMAPINFOHEADER) || picture.bits.empty()) return nullptr;
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(picture.bitmapInfo.data());
  const auto* info = reinterpret_cast<const BITMAPINFO*>(picture.bitmapInfo.data());
  return CreateDIBitmap(dc, header, CBM_INIT, picture.bits.data(), info, DIB_RGB_COLORS);
}

}  // namespace

bool Win32Surface::Create() {
  HDC screen = GetDC(window_);
  composite_ = CreateCompatibleDC(screen);
  clean_ = CreateCompatibleDC(screen);
  ReleaseDC(window_, screen);
  if (!composite_ || !clean_) return false;
  SetBkMode(composite_, TRANSPARENT);
  return true;
}

void Win32Surface::Release() {
  if (composite_) {
    if (compositeOriginalBitmap_) SelectObject(composite_, compositeOriginalBitmap_);
    if (compositeOriginalFont_) SelectObject(composite_, compositeOriginalFont_);
    DeleteDC(composite_);
    composite_ = nullptr;
  }
  if (clean_) {
    if (cleanOriginalBitmap_) SelectObject(clean_, cleanOriginalBitmap_);
    DeleteDC(clean_);
    clean_ = nullptr;
  }
  compositeOriginalBitmap_ = cleanOriginalBitmap_ = compositeOriginalFont_ = nullptr;
  for (HBITMAP* bitmap : {&workingPicture_, &cleanPicture_}) {
    if (*bitmap) DeleteObject(*bitmap);
    *bitmap = nullptr;
  }
  if (font_) DeleteObject(font_);
  font_ = nullptr;
}

void Win32Surface::SelectSkin(const SkinDescription& skin, int characterSet) {
  if (!composite_ || !clean_) return;
  HDC screen = GetDC(window_);
  HBITMAP working = MakeBitmap(screen, skin.MainBitmap);
  HBITMAP clean = MakeBitmap(screen, skin.MainBitmap);
  ReleaseDC(window_, screen);
  // A picture that cannot be made leaves the one before in place.
  if (working && clean) {
    HGDIOBJ old = SelectObject(composite_, working);
    if (!compositeOriginalBitmap_) compositeOriginalBitmap_ = old;
    old = SelectObject(clean_, clean);
    if (!cleanOriginalBitmap_) cleanOriginalBitmap_ = old;
    if (workingPicture_) DeleteObject(workingPicture_);
    if (cleanPicture_) DeleteObject(cleanPicture_);
    workingPicture_ = working;
    cleanPicture_ = clean;
  } else {
    if (working) DeleteObject(working);
    if (clean) DeleteObject(clean);
  }

  const char* face = skin.FontFace.empty() ? "Arial" : skin.FontFace.c_str();
  HFONT font = CreateFontA(-skin.FontSize, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, static_cast<BYTE>(characterSet),
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN | VARIABLE_PITCH, face);
  if (font) {
    HGDIOBJ old = SelectObject(composite_, font);
    if (!compositeOriginalFont_) compositeOriginalFont_ = old;
    if (font_) DeleteObject(font_);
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

void Win32Surface::Present(const Rect& r) {
  if (!composite_) return;
  HDC dc = GetDC(window_);
  BitBlt(dc, r.left, r.top, r.Width(), r.Height(), composite_, r.left, r.top, SRCCOPY);
  ReleaseDC(window_, dc);
}

void Win32Surface::DrawString(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
  if (!composite_ || text.empty()) return;
  RECT area{clip.left, clip.top, clip.right, clip.bottom};
  SetTextColor(composite_, static_cast<COLORREF>(colour & 0xFFFFFF));
  ExtTextOutA(composite_, at.x, at.y, ETO_CLIPPED, &area, text.data(), static_cast<UINT>(text.size()), nullptr);
}

int Win32Surface::TextWidth(std::string_view text) {
  if (!composite_ || text.empty()) return 0;
  SIZE size{};
  return GetTextExtentPoint32A(composite_, text.data(), static_cast<int>(text.size()), &size) ? size.cx : 0;
}

std::uint32_t Win32Surface::CleanPixel(Point p) {
  if (!clean_) return 0;
  COLORREF colour = GetPixel(clean_, p.x, p.y);
  return colour == CLR_INVALID ? 0 : static_cast<std::uint32_t>(colour);
}

}  // namespace qv
