// How numbers and texts are kept in the settings store: numbers as 4 little-endian bytes, read
// into a 4-byte buffer and clamped on read; texts without a terminating zero, read into a
// 260-byte buffer.
#pragma once

#include <string>

#include "platform/Registry.h"

namespace qv {

inline constexpr size_t kNumberCapacity = 4;
inline constexpr size_t kStringCapacity = 260;

// False when the value is missing or too long; value is untouched then. Unless min and max
// are both 0, the value read is clamped to [min, max].
bool ReadNumberValue(RegistryKey& key, const std::string& name, int& value, int min, int max);
bool WriteNumberValue(RegistryKey& key, const std::string& name, int value);
bool ReadStringValue(RegistryKey& key, const std::string& name, std::string& text);
bool WriteStringValue(RegistryKey& key, const std::string& name, const std::string& text);

}  // namespace qv
