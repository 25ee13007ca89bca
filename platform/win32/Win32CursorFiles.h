// The cursor-file port over LoadCursorFromFileA.
#pragma once

#include "platform/CursorFiles.h"

namespace qv {

class Win32CursorFiles final : public CursorFiles {
 public:
  bool Loads(const std::string& path) override;
};

}  // namespace qv
