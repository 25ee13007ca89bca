// Parsing of INI-layout text. Comment lines start with ';'; lines outside any section and lines
// without '=' are ignored, as the private-profile routines ignore them.
#include "skin/ProfileFile.h"

#include "text/LeadingNumber.h"

namespace qv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// ASCII-only folding: section and key names are Latin in every description we read, and the
// letters above 127 are compared as bytes (no locale-dependent case folding).
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

ProfileFile::ProfileFile(std::string_view text) {
  const std::size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  Section* current = nullptr;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      std::string_view name = line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1);
      sections_.push_back(Section{std::string(Trim(name)), {}});
      current = &sections_.back();
      continue;
    }
    const std::size_t eq = line.find('=');
    if (!current || eq == std::string_view::npos) continue;
    std::string_view key = Trim(line.substr(0, eq));
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    current->entries.push_back(Entry{std::string(key), std::string(value)});
  }
}

const ProfileFile::Entry* ProfileFile::Find(std::string_view section, std::string_view key) const {
  for (const Section& s : sections_) {
    if (!SameName(s.name, section)) continue;
    for (const Entry& e : s.entries)
      if (SameName(e.key, key)) return &e;
    return nullptr;  // only the first section of that name counts
  }
  return nullptr;
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::size_t limit) const {
  const Entry* e = Find(section, key);
  if (!e) return std::string();
  return e->value.substr(0, limit);
}

int ProfileFile::GetInt(std::string_view section, std::string_view key) const {
  const Entry* e = Find(section, key);
  return e ? LeadingNumber(e->value) : 0;
}

bool ProfileFile::HasKey(std::string_view section, std::string_view key) const { return Find(section, key) != nullptr; }

}  // namespace qv
