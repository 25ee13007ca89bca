// The skin chooser's texts (built-in strings, replaced by a language file's keys while one is
// in use).
#pragma once

#include <cstddef>
#include <string>

namespace qv {

struct LanguageState;
class StringSource;

struct SkinChooserTexts {
  std::string title;        // string 60, language key 4007
  std::string authorLabel;  // string 61, key 4005
  std::string sizeLabel;    // string 62, key 4006
  std::string filter;       // string 49, key 4004, followed by "|*.qvs||"
};

SkinChooserTexts LoadSkinChooserTexts(const LanguageState& language, const StringSource& strings);

// The file name the dialog starts with: the current skin path when it fits the dialog's buffer
// of bufferSize bytes (with its zero), otherwise none; a cut path would name another file.
std::string InitialFileName(const std::string& current, std::size_t bufferSize);

}  // namespace qv
