// Listing the language files of a folder by their display names.
#include "language/LanguageList.h"

#include "language/TextTable.h"
#include "platform/FileSystem.h"

namespace qv {

std::string LanguageFilePath(const FileSystem& files, const std::string& folder, const std::string& name) {
  return folder + files.Separator() + name;
}

LanguageList ListLanguages(FileSystem& files, const std::string& folder, const std::string& currentName,
                           const std::string& builtinName) {
  LanguageList list;
  list.entries.push_back(LanguageEntry{std::string(), builtinName});
  // Listed where the files are read from: the folder with its separator, so that an empty
  // folder lists the root rather than the current folder.
  for (const std::string& name : files.ListFiles(LanguageFilePath(files, folder, ""), "*.lng")) {
    std::string content, displayName;
    if (!files.ReadFile(LanguageFilePath(files, folder, name), content)) continue;
    if (!FindKeyInText(LanguageFileText(std::move(content)), 1000, displayName)) continue;
    if (name == currentName && list.selected == 0) list.selected = static_cast<int>(list.entries.size());
    list.entries.push_back(LanguageEntry{name, displayName});
  }
  return list;
}

}  // namespace qv
