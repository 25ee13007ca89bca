// The font every window drawn from the skin uses, as a request to the platform.
#pragma once

#include "platform/FontRequest.h"
#include "skin/SkinDescription.h"

namespace qv {

// The skin's FontFace ("Arial" when it names none) at FontSize, in the given character set.
FontRequest SkinFontRequest(const SkinDescription& skin, int characterSet);

}  // namespace qv
