// SkinState: the skin in use, as its description and pictures were read (the built-in one or
// an archive's).
#pragma once

#include "skin/SkinDescription.h"

namespace qv {

struct SkinState {
  SkinDescription Model;
};

}  // namespace qv
