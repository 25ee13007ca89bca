// The skin's pictures and font as GDI objects, for every window drawn from the skin model.
#pragma once

#include <windows.h>

#include "platform/FontRequest.h"
#include "platform/Picture.h"
#include "platform/TextCoverage.h"

namespace qv {

// A device-dependent bitmap for dc from the picture's checked BMP data; null when it has none.
HBITMAP MakeSkinBitmap(HDC dc, const Picture& picture);

// A 32-bit top-down section of width x height whose pixels the program can reach (pixels
// receives them); null when it cannot be made or the system gives no pixels.
HBITMAP MakePixelSection(HDC dc, int width, int height, PixelRows* pixels);

// The picture in such a section: the working copy of the main picture, into which the ticker's
// glyphs are blended.
HBITMAP MakeSkinSection(HDC dc, const Picture& picture, PixelRows* pixels);

// The requested face at its size, bold.
HFONT MakeSkinFont(const FontRequest& font);

}  // namespace qv
