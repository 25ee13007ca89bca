// The current skin's model. Placeholder until the skin reader lands: the skins work fills it in.
#pragma once

namespace qv {

struct SkinDescription {
  bool IsDefault = true;
};

}  // namespace qv
