// Test double of the registry port: a tree of keys held in memory.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Registry.h"

namespace qv::test {

class MemoryRegistry final : public Registry {
 public:
  struct Key {
    std::map<std::string, StoredValue> values;  // names compared exactly, as stored
    std::map<std::string, std::unique_ptr<Key>> subkeys;
  };

  std::unique_ptr<RegistryKey> Open(RegistryRoot root, const std::string& path) override;
  std::unique_ptr<RegistryKey> Create(RegistryRoot root, const std::string& path) override;
  bool DeleteKey(RegistryRoot root, const std::string& path) override;

  // Direct access for seeding and checking.
  Key* Find(RegistryRoot root, const std::string& path);
  void SetNumber(RegistryRoot root, const std::string& path, const std::string& name, int value);
  void SetString(RegistryRoot root, const std::string& path, const std::string& name, const std::string& text);
  void SetRaw(RegistryRoot root, const std::string& path, const std::string& name, ValueKind kind,
              const std::string& data);
  bool Has(RegistryRoot root, const std::string& path, const std::string& name);
  // The stored bytes of a value; empty when missing.
  std::string Raw(RegistryRoot root, const std::string& path, const std::string& name);
  bool failOpen = false;  // every Open and Create fails

 private:
  Key* Walk(RegistryRoot root, const std::string& path, bool create);
  Key roots_[2];
};

}  // namespace qv::test
