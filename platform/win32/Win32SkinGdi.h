// The skin's pictures and font as GDI objects, for every window drawn from the skin model.
#pragma once

#include <windows.h>

#include "platform/FontRequest.h"
#include "platform/Picture.h"

namespace qv {

// A device-dependent bitmap for dc from the picture's checked BMP data; null when it has none.
HBITMAP MakeSkinBitmap(HDC dc, const Picture& picture);

// The requested face at its size, bold.
HFONT MakeSkinFont(const FontRequest& font);

}  // namespace qv
