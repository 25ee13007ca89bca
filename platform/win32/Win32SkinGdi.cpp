// The skin's pictures and font as GDI objects.
#include "platform/win32/Win32SkinGdi.h"

#include "platform/win32/ObjectCount.h"

namespace qv {

HBITMAP MakeSkinBitmap(HDC dc, const Picture& picture) {
  if (picture.bitmapInfo.size() < sizeof(BITMAPINFOHEADER) || picture.bits.empty()) return nullptr;
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(picture.bitmapInfo.data());
  const auto* info = reinterpret_cast<const BITMAPINFO*>(picture.bitmapInfo.data());
  return GdiMade(CreateDIBitmap(dc, header, CBM_INIT, picture.bits.data(), info, DIB_RGB_COLORS));
}

HFONT MakeSkinFont(const FontRequest& font) {
  return GdiMade(CreateFontA(-font.height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, static_cast<BYTE>(font.characterSet),
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN | VARIABLE_PITCH,
                             font.face.c_str()));
}

}  // namespace qv
