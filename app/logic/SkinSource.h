// Where the main window's logic gets skins from: archive extraction, the description reader,
// the built-in skin and the outline trace. SkinLibrary is the program's own; tests use a double.
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace qv {

class FileSystem;
struct SkinDescription;

class SkinSource {
 public:
  virtual ~SkinSource() = default;
  // Extracts the archive's members into folder; what got extracted is read on either way.
  virtual void ExtractArchive(const std::string& archivePath, const std::string& folder) = 0;
  // Fills skin from the description and the files beside it; false when the skin is unusable.
  virtual bool ReadDescription(const std::string& folder, const std::string& descriptionPath,
                               SkinDescription& skin) = 0;
  virtual void LoadBuiltIn(SkinDescription& skin) = 0;
  // The outline traced in the clean main picture; empty for a rectangular window.
  virtual std::vector<Point> TraceOutline(const SkinDescription& skin, bool isDefault) = 0;
};

}  // namespace qv
