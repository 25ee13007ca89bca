// Which path the skin chooser previews. The dialog leaves its name box alone when a folder (or
// any other item that is no file) is selected, so the path it reports then still names the
// last file selected: the preview follows the item selected in the list instead.
#pragma once

#include <string>

namespace qv {

// Whether the item selected in the dialog's list is the file of filePath: its name exactly, or
// its name without the extension (as a list that hides known extensions shows it). False for
// no selection.
bool SelectionIsFile(const std::string& selectedItem, const std::string& filePath);

}  // namespace qv
