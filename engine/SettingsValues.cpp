#include "engine/SettingsValues.h"

#include <cstdint>

namespace qv {

bool ReadNumberValue(RegistryKey& key, const std::string& name, int& value, int min, int max) {
  StoredValue stored;
  if (!key.Query(name, kNumberCapacity, stored)) return false;
  // A shorter value fills the low bytes; the type is not checked, so REG_DWORD reads the same.
  uint32_t v = 0;
  for (size_t i = 0; i < stored.data.size() && i < 4; ++i) {
    v |= static_cast<uint32_t>(static_cast<unsigned char>(stored.data[i])) << (8 * i);
  }
  int read = static_cast<int>(v);
  if (min != 0 || max != 0) {
    if (read < min) read = min;
    if (read > max) read = max;
  }
  value = read;
  return true;
}

bool WriteNumberValue(RegistryKey& key, const std::string& name, int value) {
  uint32_t v = static_cast<uint32_t>(value);
  std::string data(4, '\0');
  for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return key.Set(name, StoredValue{ValueKind::Binary, data});
}

bool ReadStringValue(RegistryKey& key, const std::string& name, std::string& text) {
  StoredValue stored;
  if (!key.Query(name, kStringCapacity, stored)) return false;
  size_t zero = stored.data.find('\0');
  // A text that fills the whole buffer leaves no room for its terminating zero: not read.
  if (zero == std::string::npos && stored.data.size() >= kStringCapacity) return false;
  text = stored.data.substr(0, zero);
  return true;
}

bool WriteStringValue(RegistryKey& key, const std::string& name, const std::string& text) {
  return key.Set(name, StoredValue{ValueKind::String, text});
}

}  // namespace qv
