// LanguageState: the language the program shows — the engine's words, markers and rules, the
// language file's text table and the menu captions it gives, the order of dates and the
// character set of every font.
#pragma once

#include <string>
#include <vector>

#include "engine/EngineWords.h"
#include "language/MenuTextChange.h"
#include "language/TextTable.h"

namespace qv {

class FileSystem;
class StringSource;

struct LanguageState {
  EngineWords Words;
  TextTable Text;
  std::vector<MenuTextChange> MenuTexts;  // applied by the Win32 layer to the popup menu
  int DateOrder = 0;                      // 0 day first, any other value month first
  int CharacterSet = 204;
};

// The language of the built-in texts.
LanguageState BuiltInLanguage(const StringSource& strings);

// Reads the language file at path and, when it could, applies it to language (and sets
// Text.LanguageInUse); false, and the texts as they were, otherwise.
bool ApplyLanguageFile(LanguageState& language, FileSystem& files, const std::string& path);

// The built-in text of string id, or the language file's for its key (LanguageKeyOf) while one
// is in use and holds the key.
std::string LanguageText(const LanguageState& language, const StringSource& strings, int id);

}  // namespace qv
