// Removal of the skin work folder; the core clears it when the settings are written at the end.
#include "engine/SkinFolder.h"

#include "engine/ReminderCore.h"
#include "platform/FileSystem.h"

namespace qv {

std::string SkinWorkFolder(FileSystem& files) { return files.TempFolder() + "quilvesp" + files.Separator(); }

void ClearSkinFolder(FileSystem& files, const std::string& folder) {
  if (folder.empty()) return;
  std::string prefix = folder;
  if (prefix.back() != files.Separator()) prefix += files.Separator();
  for (const std::string& name : files.ListFiles(prefix, "*.*")) files.RemoveFile(prefix + name);
  files.RemoveFolder(prefix);
}

// The work folder has a fixed place, so the core clears it without remembering whether an
// archive was extracted in this run; a folder left by an earlier run goes too.
void ReminderCore::ClearSkinFolder() {
  if (ports_.files) qv::ClearSkinFolder(*ports_.files, SkinWorkFolder(*ports_.files));
}

}  // namespace qv
