// The built-in skin from the copies compiled into the program. In a file of its own: a program
// that loads the skin from its resources links neither this nor the copies.
#include "skin/BuiltInSkinData.h"
#include "skin/SkinReader.h"

namespace qv {

void LoadBuiltInSkin(SkinDescription& model, PictureParts parts) {
  LoadBuiltInSkin(model, CompiledBuiltInSkin(), parts);
}

}  // namespace qv
