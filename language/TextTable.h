// The text table of the language file in use: the file's text and the key lookups on it.
// Keys are four-digit numbers; a lookup is a search in the raw text, never a parse into lines.
#pragma once

#include <string>
#include <string_view>

namespace qv {

class FileSystem;

// The lookup on a language file's raw text: the first occurrence of the key's four digits, the
// first "=" after it, the value up to the next CR LF (or the end), trimmed of white space. True
// and out := the value when found (an empty value is found); false and out untouched otherwise.
bool FindKeyInText(std::string_view text, int key, std::string& out);

// A language file's content as the program uses it: converted to program text (Windows-1251,
// CR LF ends, cut at the first zero) from whatever encoding and line ends it was saved in.
std::string LanguageFileText(std::string content);

// One instance, owned by the core. Filled once at start-up and kept for the whole run.
class TextTable {
 public:
  // True when the language file named by the settings was read at start-up.
  bool LanguageInUse = false;
  // Full path of the language file in use: the languages folder, a separator, the file name.
  std::string Path;

  // Reads the whole file and replaces the table's text with it. False when it cannot be read;
  // the text stays as it was then. Does not touch LanguageInUse.
  bool LoadLanguageFile(FileSystem& files, const std::string& path);

  // The value of key in the language file. Every text with a key is looked up only while a
  // language file is in use, so this answers false while LanguageInUse is off; every caller
  // then falls back to its built-in text.
  bool FindText(int key, std::string& out) const;

  // As FindText, then the value by the leading-number rule (no digits give 0). Unless min and
  // max are both 0 the value is clamped to min..max. False and value untouched when missing.
  bool FindNumber(int key, int& value, int min, int max) const;

  const std::string& RawText() const { return text_; }

 private:
  std::string text_;
};

}  // namespace qv
