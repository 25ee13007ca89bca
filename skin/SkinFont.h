// The font every window drawn from the skin uses, as a request to the platform.
#pragma once

#include "platform/FontRequest.h"
#include "skin/SkinDescription.h"

namespace qv {

// The face the skin's loader chose (SkinFontFace: a description's FontFace or "Arial"; always
// "Arial" for the built-in skin) at FontSize, in the given character set.
FontRequest SkinFontRequest(const SkinDescription& skin, int characterSet);

}  // namespace qv
