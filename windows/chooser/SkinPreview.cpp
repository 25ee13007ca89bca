// Building the chooser's preview through the file port, with the same readers the skin loader
// uses: the hardened extraction, the portable profile reader and the checked BMP decoder.
#include "windows/chooser/SkinPreview.h"

#include <cstdio>
#include <vector>

#include "engine/SkinFolder.h"
#include "platform/FileSystem.h"
#include "skin/ProfileFile.h"
#include "skin/SkinArchive.h"
#include "skin/SkinReader.h"
#include "skin/SkinValues.h"

namespace qv {

namespace {

constexpr const char* kCommon = "COMMON";

// A picture named by the description, read from the preview folder only: a name with a path
// part would reach outside it, as the skin loader refuses too.
bool LoadPicture(FileSystem& files, const std::string& folder, const std::string& name, Picture& slot) {
  if (name.empty() || !IsSafeMemberName(name)) return false;
  return LoadSkinBitmap(files, JoinPath(files, folder, name), slot);
}

}  // namespace

SkinPreview::SkinPreview(FileSystem& files) : files_(files) {}

SkinPreview::~SkinPreview() { ClearSkinFolder(files_, folder_); }

bool SkinPreview::Build(const std::string& archivePath) {
  shown_ = Read(archivePath);
  if (!shown_) Empty();
  return shown_;
}

bool SkinPreview::Read(const std::string& archivePath) {
  // The folder has a fixed place, so what an earlier run left there (one that ended without
  // closing the dialog) goes too: a stale description must not stand in for a missing one.
  ClearSkinFolder(files_, folder_);
  folder_ = files_.TempFolder() + "browse" + files_.Separator();
  ClearSkinFolder(files_, folder_);

  // The file is read once here (a folder or a locked file fails) and extracted from memory.
  std::string bytes;
  if (archivePath.empty() || !files_.ReadFile(archivePath, bytes)) return false;
  if (!ExtractSkinArchiveBytes(files_, std::move(bytes), archivePath, folder_)) return false;

  const std::vector<std::string> descriptions = files_.ListFiles(folder_, "*.qvd");
  if (descriptions.empty()) return false;
  std::string text;
  if (!files_.ReadFile(JoinPath(files_, folder_, descriptions.front()), text)) return false;
  const ProfileFile profile(text);

  std::string author = profile.GetString(kCommon, "Manufacturer", kShortTextLimit);
  if (author.empty()) return false;
  char size[32];
  std::snprintf(size, sizeof size, "%d x %d", profile.GetInt(kCommon, "MainWidth"),
                profile.GetInt(kCommon, "MainHeight"));

  Picture main, about;
  if (!LoadPicture(files_, folder_, profile.GetString(kCommon, "MainBitmap", kFileNameLimit), main)) return false;
  if (!LoadPicture(files_, folder_, profile.GetString(kCommon, "AboutBitmap", kFileNameLimit), about)) return false;

  author_ = std::move(author);
  sizeText_ = size;
  main_ = std::move(main);
  about_ = std::move(about);
  return true;
}

void SkinPreview::Empty() {
  author_.clear();
  sizeText_.clear();
  main_ = Picture{};
  about_ = Picture{};
}

}  // namespace qv
