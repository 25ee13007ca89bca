// The steps of a safe replace (ReplaceContentSafely) over the Win32 file functions, and the
// recovery of a replace that was stopped between its two renames.
#pragma once

#include <string>

namespace qv {

// A replace stopped between its two renames left no file under the path, and the whole old
// content under the backup name: it is put back.
void RecoverCutReplace(const std::string& path);

// Replaces the file's content through ReplaceContentSafely over the Win32 file functions.
bool ReplaceWithWin32Steps(const std::string& path, const std::string& content);

}  // namespace qv
