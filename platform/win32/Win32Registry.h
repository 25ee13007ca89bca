// The registry port over the Win32 registry (ANSI functions).
#pragma once

#include "platform/Registry.h"

namespace qv {

class Win32Registry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> Open(RegistryRoot root, const std::string& path) override;
  std::unique_ptr<RegistryKey> Create(RegistryRoot root, const std::string& path) override;
  bool DeleteKey(RegistryRoot root, const std::string& path) override;
};

}  // namespace qv
