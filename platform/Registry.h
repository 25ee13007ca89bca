// Port: a hierarchical per-user key-value store with the registry's semantics. The Win32 adapter
// is the registry itself; MemoryRegistry is the native stand-in used by tests and qvtool.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv {

enum class RegistryRoot { CurrentUser, ClassesRoot };

// The stored kinds the program writes or meets; every other kind is Other.
enum class ValueKind { Binary, String, Dword, Other };

struct StoredValue {
  ValueKind kind = ValueKind::Binary;
  std::string data;  // the stored bytes, exactly as many as the value holds
};

// An open key; closed when destroyed.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  // Reads a value into a buffer of capacity bytes: false when it is missing or does not fit.
  virtual bool Query(const std::string& name, size_t capacity, StoredValue& out) = 0;
  virtual bool Set(const std::string& name, const StoredValue& value) = 0;
  virtual bool Delete(const std::string& name) = 0;
  // Names of the direct subkeys, in the store's order.
  virtual std::vector<std::string> SubkeyNames() = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens an existing key; null when it does not exist or cannot be opened.
  virtual std::unique_ptr<RegistryKey> Open(RegistryRoot root, const std::string& path) = 0;
  // Opens the key, creating it and its parents when missing; null on failure.
  virtual std::unique_ptr<RegistryKey> Create(RegistryRoot root, const std::string& path) = 0;
  // Deletes a key that has no subkeys.
  virtual bool DeleteKey(RegistryRoot root, const std::string& path) = 0;
};

}  // namespace qv
