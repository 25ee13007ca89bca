// Matching the chooser's selected list item against the path its dialog reports.
#include "windows/chooser/ChooserSelection.h"

namespace qv {

bool SelectionIsFile(const std::string& selectedItem, const std::string& filePath) {
  if (selectedItem.empty()) return false;
  const size_t slash = filePath.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
  if (selectedItem == name) return true;
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > 0 && selectedItem == name.substr(0, dot);
}

}  // namespace qv
