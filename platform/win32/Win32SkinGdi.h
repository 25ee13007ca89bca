// The skin's pictures and font as GDI objects, for every window drawn from the skin model.
#pragma once

#include <windows.h>

#include "skin/SkinDescription.h"

namespace qv {

// A device-dependent bitmap for dc from the picture's checked BMP data; null when it has none.
HBITMAP MakeSkinBitmap(HDC dc, const SkinPicture& picture);

// The skin font: the face its loader chose, at the skin's size, bold, in the character set.
HFONT MakeSkinFont(const SkinDescription& skin, int characterSet);

}  // namespace qv
