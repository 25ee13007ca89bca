/*
 * Holds the registry as a tree of keys under each root and hands out light handles onto its nodes.
 * Nearly all access, by the port's methods and by the seeding helpers alike, goes through Walk,
 * which follows a path part by part and adds missing keys only when asked to. Since handles and
 * helpers work on the same nodes, a value seeded with SetRaw is at once visible to a key opened
 * earlier.
 */
#include "tests/support/MemoryRegistry.h"

#include <cstring>
#include <vector>

namespace qv::test {
namespace {

// Empty parts are dropped, so leading, doubled and trailing backslashes make no difference.
// DeleteKey relies on this when it rebuilds a parent path that ends in one.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// A handle borrows its node from the tree: it must not be used after that key is deleted or the
// registry is destroyed.
class MemoryKey final : public RegistryKey {
 public:
  explicit MemoryKey(MemoryRegistry::Key* key) : key_(key) {}
  bool Query(const std::string& name, size_t capacity, StoredValue& out) override {
    auto it = key_->values.find(name);
    // Data longer than the caller's capacity counts as a failure, with out left alone, rather than
    // being cut to fit.
    if (it == key_->values.end() || it->second.data.size() > capacity) return false;
    out = it->second;
    return true;
  }
  bool Set(const std::string& name, const StoredValue& value) override {
    key_->values[name] = value;
    return true;
  }
  bool Delete(const std::string& name) override { return key_->values.erase(name) > 0; }
  std::vector<std::string> SubkeyNames() override {
    std::vector<std::string> names;
    for (auto& [n, k] : key_->subkeys) names.push_back(n);
    return names;
  }

 private:
  MemoryRegistry::Key* key_;
};

}  // namespace

// Returns null only when create is false and a part is missing. With create true the result can be
// used unchecked, as Create and SetRaw do. An empty path gives the root itself.
MemoryRegistry::Key* MemoryRegistry::Walk(RegistryRoot root, const std::string& path, bool create) {
  Key* key = &roots_[static_cast<int>(root)];
  for (const std::string& part : SplitPath(path)) {
    auto it = key->subkeys.find(part);
    if (it == key->subkeys.end()) {
      if (!create) return nullptr;
      it = key->subkeys.emplace(part, std::make_unique<Key>()).first;
    }
    key = it->second.get();
  }
  return key;
}

std::unique_ptr<RegistryKey> MemoryRegistry::Open(RegistryRoot root, const std::string& path) {
  if (failOpen) return nullptr;
  Key* key = Walk(root, path, false);
  return key ? std::make_unique<MemoryKey>(key) : nullptr;
}

std::unique_ptr<RegistryKey> MemoryRegistry::Create(RegistryRoot root, const std::string& path) {
  if (failOpen) return nullptr;
  return std::make_unique<MemoryKey>(Walk(root, path, true));
}

// Refuses a root and a key that still has subkeys. The values of a deleted key go with it.
bool MemoryRegistry::DeleteKey(RegistryRoot root, const std::string& path) {
  std::vector<std::string> parts = SplitPath(path);
  if (parts.empty()) return false;
  std::string leaf = parts.back();
  parts.pop_back();
  std::string parentPath;
  for (auto& p : parts) parentPath += p + "\\";
  Key* parent = Walk(root, parentPath, false);
  if (!parent) return false;
  auto it = parent->subkeys.find(leaf);
  if (it == parent->subkeys.end() || !it->second->subkeys.empty()) return false;
  parent->subkeys.erase(it);
  return true;
}

MemoryRegistry::Key* MemoryRegistry::Find(RegistryRoot root, const std::string& path) {
  return Walk(root, path, false);
}

void MemoryRegistry::SetNumber(RegistryRoot root, const std::string& path, const std::string& name, int value) {
  // Stored as the four bytes of the int in the machine's own order: 1 becomes 01 00 00 00 on a
  // little-endian machine.
  std::string data(4, '\0');
  std::memcpy(data.data(), &value, 4);
  SetRaw(root, path, name, ValueKind::Binary, data);
}

void MemoryRegistry::SetString(RegistryRoot root, const std::string& path, const std::string& name,
                               const std::string& text) {
  SetRaw(root, path, name, ValueKind::String, text);
}

void MemoryRegistry::SetRaw(RegistryRoot root, const std::string& path, const std::string& name, ValueKind kind,
                            const std::string& data) {
  Walk(root, path, true)->values[name] = StoredValue{kind, data};
}

bool MemoryRegistry::Has(RegistryRoot root, const std::string& path, const std::string& name) {
  Key* key = Walk(root, path, false);
  return key && key->values.count(name);
}

std::string MemoryRegistry::Raw(RegistryRoot root, const std::string& path, const std::string& name) {
  Key* key = Walk(root, path, false);
  if (!key) return {};
  auto it = key->values.find(name);
  return it == key->values.end() ? std::string() : it->second.data;
}

}  // namespace qv::test
