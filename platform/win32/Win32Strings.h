// The string port over the program's string table resources (LoadStringA).
#pragma once

#include "platform/StringSource.h"

namespace qv {

class Win32Strings final : public StringSource {
 public:
  std::string Load(int id) const override;
};

}  // namespace qv
