// The skin's pictures and font as GDI objects.
#include "platform/win32/Win32SkinGdi.h"

#include "platform/win32/ObjectCount.h"

namespace qv {

namespace {

// The picture's checked header and colours; null when it has no bitmap data.
const BITMAPINFO* InfoOf(const Picture& picture) {
  // The pointer leads into picture.bitmapInfo, so it is good only while the picture lives and that
  // buffer stays unchanged.
  return picture.Loaded() ? reinterpret_cast<const BITMAPINFO*>(picture.bitmapInfo.data()) : nullptr;
}

}  // namespace

HBITMAP MakeSkinBitmap(HDC dc, const Picture& picture) {
  const BITMAPINFO* info = InfoOf(picture);
  if (!info) return nullptr;
  // CBM_INIT fills the new bitmap from the picture's bits, converted to dc's colour format. The
  // caller owns the result and deletes it.
  return GdiMade(CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, picture.bits.data(), info, DIB_RGB_COLORS));
}

HBITMAP MakePixelSection(HDC dc, int width, int height, PixelRows* pixels) {
  *pixels = PixelRows{};
  // The output was emptied first, so every failure leaves the caller without a pixel pointer. A
  // negative height would turn the negation below into a bottom-up section.
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = GdiMade(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (section && !bits) {
    GdiGone(DeleteObject(section));
    return nullptr;
  }
  // The stride equals the width because 32-bit rows need no padding: 5 pixels take 20 bytes,
  // already a multiple of four.
  if (section) *pixels = PixelRows{static_cast<std::uint32_t*>(bits), width, height, width};
  return section;
}

HBITMAP MakeSkinSection(HDC dc, const Picture& picture, PixelRows* pixels) {
  *pixels = PixelRows{};
  const BITMAPINFO* info = InfoOf(picture);
  if (!info) return nullptr;
  // A top-down picture has a negative height: -120 becomes 120 rows here, while info keeps the
  // sign so that SetDIBits still reads the rows in their order.
  const int height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  PixelRows made;
  HBITMAP section = MakePixelSection(dc, info->bmiHeader.biWidth, height, &made);
  if (!section) return nullptr;
  // SetDIBits returns the number of rows it copied, so a partial copy counts as failure too, and
  // pixels stays empty.
  if (SetDIBits(dc, section, 0, static_cast<UINT>(height), picture.bits.data(), info, DIB_RGB_COLORS) != height) {
    GdiGone(DeleteObject(section));
    return nullptr;
  }
  *pixels = made;
  return section;
}

HFONT MakeSkinFont(const FontRequest& font) {
  // The minus sign asks for the character height instead of the cell height, which would include
  // the internal leading.
  return GdiMade(CreateFontA(-font.height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, static_cast<BYTE>(font.characterSet),
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN | VARIABLE_PITCH,
                             font.face.c_str()));
}

}  // namespace qv
