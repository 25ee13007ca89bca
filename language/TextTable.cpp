// Key lookups on the raw text of a language file.
#include "language/TextTable.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "text/FileText.h"
#include "text/LeadingNumber.h"

namespace qv {
namespace {

// Answers key lookups by searching the raw language text on every call, with no parsed index.
// TextTable keeps one text in text_ and consults it only while LanguageInUse is set, which loading
// a file does not do by itself.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

// The key is searched as at least four digits, so 7 is looked up as 0007. In "1000 = English" the
// equals sign is at 5, and trimming leaves "English". A blank value still counts as found, with
// out empty.
bool FindKeyInText(std::string_view text, int key, std::string& out) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", key);
  size_t at = text.find(digits);
  if (at == std::string_view::npos) return false;
  // The "=" need not follow the key directly: whatever lies between is skipped.
  size_t equals = text.find('=', at + std::string_view(digits).size());
  if (equals == std::string_view::npos) return false;
  size_t begin = equals + 1;
  size_t end = text.find("\r\n", begin);
  if (end == std::string_view::npos) end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  out.assign(text.substr(begin, end - begin));
  return true;
}

std::string LanguageFileText(std::string content) { return FileText(std::move(content)); }

bool TextTable::LoadLanguageFile(FileSystem& files, const std::string& path) {
  std::string content;
  if (!files.ReadFile(path, content)) return false;
  // Replaced only after a successful read, so a failed load keeps the previous text.
  text_ = LanguageFileText(std::move(content));
  return true;
}

bool TextTable::FindText(int key, std::string& out) const { return LanguageInUse && FindKeyInText(text_, key, out); }

bool TextTable::FindNumber(int key, int& value, int min, int max) const {
  std::string text;
  if (!FindText(key, text)) return false;
  int number = LeadingNumber(text);
  if (min != 0 || max != 0) {
    if (number < min) number = min;
    if (number > max) number = max;
  }
  value = number;
  return true;
}

}  // namespace qv
