// SkinLibrary: the program's own skin source — the archive extractor, the description reader,
// the built-in skin compiled into the program and the outline trace of the skins library.
#pragma once

#include "app/logic/SkinSource.h"
#include "skin/BuiltInSkinData.h"

namespace qv {

class CursorFiles;

// builtIn: the built-in skin's bytes, which the program finds in its resources.
// cursors: the system's verdict on a skin's cursor file; without it the structural check alone.
class SkinLibrary final : public SkinSource {
 public:
  SkinLibrary(FileSystem& files, const BuiltInSkinBytes& builtIn, CursorFiles* cursors = nullptr)
      : files_(files), builtIn_(builtIn), cursors_(cursors) {}
  void ExtractArchive(const std::string& archivePath, const std::string& folder) override;
  bool ReadDescription(const std::string& folder, const std::string& descriptionPath, SkinDescription& skin) override;
  void LoadBuiltIn(SkinDescription& skin) override;
  std::vector<Point> TraceOutline(const SkinDescription& skin, bool isDefault) override;

 private:
  FileSystem& files_;
  BuiltInSkinBytes builtIn_;
  CursorFiles* cursors_;
};

}  // namespace qv
