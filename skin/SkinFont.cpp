// The skin's font request.
#include "skin/SkinFont.h"

namespace qv {

// Fills a platform font request from the skin's face and size, with Arial for an empty face.
FontRequest SkinFontRequest(const SkinDescription& skin, int characterSet) {
  FontRequest font;
  font.face = skin.SkinFontFace.empty() ? "Arial" : skin.SkinFontFace;
  font.height = skin.FontSize;
  font.characterSet = characterSet;
  return font;
}

}  // namespace qv
