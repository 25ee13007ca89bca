// Extraction of a skin archive into a folder: every member becomes a file at the folder's top
// level, and nothing is ever written outside it.
#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace qv {

// What an extraction met, for qvtool; the program itself only looks at the result.
struct ExtractReport {
  std::vector<std::string> written;  // member names written, in archive order
  std::string refusedName;           // the member name that stopped the extraction, if any
  std::string refusedReason;
  int zipCause = 0;       // the CZipException cause that failed it, 0 when none
  std::string fileError;  // a file-layer error that stopped it, if any
};

// Upper bound of the bytes one extraction writes: far above any real skin, far below what an
// archive bomb would fill a disk with. Reaching it fails the extraction as a bad archive.
inline constexpr std::size_t kMaxExtractedBytes = 64u << 20;

// True when name can be used as a plain file name inside the folder on every platform the
// program runs on; otherwise reason says why.
bool IsSafeMemberName(const std::string& name, std::string* reason = nullptr);

// Creates folder (ending with the port's separator or not) and writes every member into it.
// False only for a format error of the archive (CZipException); every other stop (the archive
// cannot be read, a member that cannot be created, a refused member name) reports true. Files
// written before a stop stay, the member being written stays as far as it got.
bool ExtractSkinArchive(FileSystem& files, const std::string& archivePath, const std::string& folder,
                        ExtractReport* report = nullptr);

// The same over archive bytes already in memory.
bool ExtractSkinArchiveBytes(FileSystem& files, std::string archive, const std::string& archivePath,
                             const std::string& folder, ExtractReport* report = nullptr);

// The skin descriptions (names ending in ".qvd") in an extracted folder; a skin is read from the
// first. Sorted by name with Latin letters folded: the order in which a folder lists its files
// differs between systems and file systems, and every one must pick the same description.
std::vector<std::string> SkinDescriptionsIn(FileSystem& files, const std::string& folder);

// Joins folder and name with the port's separator.
std::string JoinPath(const FileSystem& files, const std::string& folder, const std::string& name);

}  // namespace qv
