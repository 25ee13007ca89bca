// SkinLibrary: the program's own skin source — the archive extractor, the description reader,
// the built-in skin compiled into the program and the outline trace of the skins library.
#pragma once

#include "app/logic/SkinSource.h"

namespace qv {

class SkinLibrary final : public SkinSource {
 public:
  explicit SkinLibrary(FileSystem& files) : files_(files) {}
  void ExtractArchive(const std::string& archivePath, const std::string& folder) override;
  bool ReadDescription(const std::string& folder, const std::string& descriptionPath, SkinDescription& skin) override;
  void LoadBuiltIn(SkinDescription& skin) override;
  std::vector<Point> TraceOutline(const SkinDescription& skin, bool isDefault) override;

 private:
  FileSystem& files_;
};

}  // namespace qv
