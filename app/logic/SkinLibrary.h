// SkinLibrary: the program's own skin source — the archive extractor, the description reader,
// the built-in skin compiled into the program and the outline trace of the skins library.
#pragma once

#include "app/logic/SkinSource.h"

namespace qv {

class CursorFiles;

// cursors: the system's verdict on a skin's cursor file; without it the structural check alone.
class SkinLibrary final : public SkinSource {
 public:
  explicit SkinLibrary(FileSystem& files, CursorFiles* cursors = nullptr) : files_(files), cursors_(cursors) {}
  void ExtractArchive(const std::string& archivePath, const std::string& folder) override;
  bool ReadDescription(const std::string& folder, const std::string& descriptionPath, SkinDescription& skin) override;
  void LoadBuiltIn(SkinDescription& skin) override;
  std::vector<Point> TraceOutline(const SkinDescription& skin, bool isDefault) override;

 private:
  FileSystem& files_;
  CursorFiles* cursors_;
};

}  // namespace qv
