/*
 * Opens, creates and deletes registry keys below one of two roots. Open and Create wrap the
 * system's handle in a Win32Key, through which values are read, written and deleted and subkeys
 * listed; the handle lives as long as that object. Value types are translated both ways between
 * ValueKind and the REG_ constants.
 */
#include "platform/win32/Win32Registry.h"

#include <windows.h>

namespace qv {
namespace {

HKEY RootKey(RegistryRoot root) { return root == RegistryRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER; }

DWORD TypeOf(ValueKind kind) {
  switch (kind) {
    case ValueKind::String:
      return REG_SZ;
    case ValueKind::Dword:
      return REG_DWORD;
    case ValueKind::Binary:
      return REG_BINARY;
    default:
      return REG_NONE;
  }
}

// Types beyond these three, such as REG_EXPAND_SZ, read as Other, which TypeOf turns into
// REG_NONE.
ValueKind KindOf(DWORD type) {
  switch (type) {
    case REG_SZ:
      return ValueKind::String;
    case REG_DWORD:
      return ValueKind::Dword;
    case REG_BINARY:
      return ValueKind::Binary;
    default:
      return ValueKind::Other;
  }
}

// An open HKEY, closed when destroyed.
class Win32Key final : public RegistryKey {
 public:
  explicit Win32Key(HKEY key) : key_(key) {}
  ~Win32Key() override { RegCloseKey(key_); }

  bool Query(const std::string& name, size_t capacity, StoredValue& out) override {
    std::string buffer(capacity, '\0');
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(capacity);
    LONG rc = RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    // A value larger than capacity fails as a whole instead of being cut, and out stays unchanged.
    if (rc != ERROR_SUCCESS || size > capacity) return false;
    // The bytes are kept as stored: a string abc saved with its terminating zero comes back as 4
    // bytes.
    buffer.resize(size);
    out.kind = KindOf(type);
    out.data.swap(buffer);
    return true;
  }

  bool Set(const std::string& name, const StoredValue& value) override {
    // An empty name means the key's default value. The size is passed as it is, so string data
    // must bring its own terminating zero.
    return RegSetValueExA(key_, name.empty() ? nullptr : name.c_str(), 0, TypeOf(value.kind),
                          reinterpret_cast<const BYTE*>(value.data.data()),
                          static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
  }

  bool Delete(const std::string& name) override { return RegDeleteValueA(key_, name.c_str()) == ERROR_SUCCESS; }

  std::vector<std::string> SubkeyNames() override {
    std::vector<std::string> names;
    DWORD count = 0;
    if (RegQueryInfoKeyA(key_, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr) != ERROR_SUCCESS) {
      return names;
    }
    for (DWORD i = 0; i < count; ++i) {
      // A key name has at most 255 characters, which leaves room for the zero.
      char name[256];
      if (RegEnumKeyA(key_, i, name, sizeof name) == ERROR_SUCCESS) names.emplace_back(name);
    }
    return names;
  }

 private:
  HKEY key_;
};

}  // namespace

std::unique_ptr<RegistryKey> Win32Registry::Open(RegistryRoot root, const std::string& path) {
  HKEY key = nullptr;
  // Asks for full access, so a key the user may only read gives null as well.
  if (RegOpenKeyExA(RootKey(root), path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return nullptr;
  return std::make_unique<Win32Key>(key);
}

std::unique_ptr<RegistryKey> Win32Registry::Create(RegistryRoot root, const std::string& path) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // Opens the key if it exists already; the disposition, which would tell the two cases apart, is
  // not passed on.
  if (RegCreateKeyExA(RootKey(root), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      &disposition) != ERROR_SUCCESS) {
    return nullptr;
  }
  return std::make_unique<Win32Key>(key);
}

bool Win32Registry::DeleteKey(RegistryRoot root, const std::string& path) {
  // The system refuses to delete a key that still has subkeys, so those have to go first.
  return RegDeleteKeyA(RootKey(root), path.c_str()) == ERROR_SUCCESS;
}

}  // namespace qv
