// The list of languages the settings offer: the built-in language, then every language file of
// the languages folder that names itself (key 1000).
#pragma once

#include <string>
#include <vector>

namespace qv {

class FileSystem;

struct LanguageEntry {
  std::string fileName;     // without folder; empty for the built-in language
  std::string displayName;  // the file's key 1000, or the built-in language's name
};

struct LanguageList {
  std::vector<LanguageEntry> entries;  // the built-in language first
  int selected = 0;                    // the entry of the current file, else the built-in one
};

// The path of a language file: the folder, a separator, the name. The one rule for listing and
// for reading: an empty folder is the root of the current drive for both.
std::string LanguageFilePath(const FileSystem& files, const std::string& folder, const std::string& name);

// Files are taken in the order the file system lists them. Reading them leaves the text table
// in use alone; files that cannot be read or lack key 1000 are left out.
LanguageList ListLanguages(FileSystem& files, const std::string& folder, const std::string& currentName,
                           const std::string& builtinName);

}  // namespace qv
