// The skin work folder: where the current skin archive is extracted, and its removal.
#pragma once

#include <string>

namespace qv {

class FileSystem;

// The folder the current skin is extracted into: the temporary folder followed by "quilvesp".
std::string SkinWorkFolder(FileSystem& files);

// Deletes the plain files of folder, then the folder; sub-folders are left, and a folder that
// is missing or not empty is no error. An empty folder path does nothing.
void ClearSkinFolder(FileSystem& files, const std::string& folder);

}  // namespace qv
