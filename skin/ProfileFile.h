// A portable reader of INI-layout files that answers as GetPrivateProfileStringA and
// GetPrivateProfileIntA do for skin descriptions: first matching section and key count, names
// match without regard to letter case, values trimmed and unquoted, cut to the caller's limit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class ProfileFile {
 public:
  ProfileFile() = default;  // a missing file: every key gives its default
  explicit ProfileFile(std::string_view text);

  // The value cut to at most limit bytes (the private-profile buffer size less its zero);
  // empty for a missing section or key.
  std::string GetString(std::string_view section, std::string_view key, std::size_t limit) const;
  // The value's leading decimal number; 0 for a missing key or a value without one.
  int GetInt(std::string_view section, std::string_view key) const;
  bool HasKey(std::string_view section, std::string_view key) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const Entry* Find(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;
};

}  // namespace qv
