// Helpers of the skin tests: fixture files, little-endian patching, the sample skins' sources.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace qv::test {

// A file that cannot be opened yields an empty string, not an error: streaming from it inserts
// nothing into s. Callers tell a missing fixture by empty().
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string ArchiveFixture(const std::string& name) { return std::string(QV_SKIN_ARCHIVES) + "/" + name; }
inline std::string SampleSkinFile(const std::string& skin, const std::string& name) {
  return std::string(QV_SOURCE_DIR) + "/skins/" + skin + "/" + name;
}
inline std::string AssetFile(const std::string& name) {
  return std::string(QV_SOURCE_DIR) + "/resources/assets/" + name;
}

// The loop runs from the highest byte down, so 50 4B 05 06 reads as 0x06054B50. The cast keeps
// bytes above 127 from being sign-extended into the higher bits.
inline std::uint32_t Get32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}
inline std::uint32_t Get16(const std::string& s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
// Overwrites four bytes in place and does not grow s, so at + 3 must already lie inside it.
inline void Put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
inline void Put16(std::string& s, std::size_t at, std::uint32_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}

}  // namespace qv::test
