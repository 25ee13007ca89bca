// The skin source over the skins library.
#include "app/logic/SkinLibrary.h"

#include "skin/SkinArchive.h"
#include "skin/SkinReader.h"
#include "skin/WindowOutline.h"

namespace qv {

void SkinLibrary::ExtractArchive(const std::string& archivePath, const std::string& folder) {
  // The result is not used: what did get extracted is read on.
  qv::ExtractSkinArchive(files_, archivePath, folder);
}

bool SkinLibrary::ReadDescription(const std::string& folder, const std::string& descriptionPath,
                                  SkinDescription& skin) {
  return qv::ReadSkinDescription(files_, folder, descriptionPath, skin, cursors_);
}

// The built-in skin is never traced (the window stays rectangular) and its about picture is
// only drawn: the pictures' colours are not decoded, which keeps 0.7 MiB out of the program
// for its whole run.
void SkinLibrary::LoadBuiltIn(SkinDescription& skin) { qv::LoadBuiltInSkin(skin, builtIn_, PictureParts::BitmapOnly); }

std::vector<Point> SkinLibrary::TraceOutline(const SkinDescription& skin, bool isDefault) {
  std::optional<std::vector<Point>> outline = BuildWindowOutline(skin, isDefault);
  return outline ? *outline : std::vector<Point>{};
}

}  // namespace qv
