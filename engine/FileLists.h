// FileLists: the files the program reads — the dates and events files with what the last
// composition found in each, the aphorism files — and the today lines composed from them, whose
// done marks go back into those files.
#pragma once

#include <string>
#include <vector>

#include "engine/DateFileEntry.h"

namespace qv {

struct FileLists {
  std::vector<DateFileEntry> DatesFiles;
  std::vector<DateFileEntry> EventsFiles;
  std::vector<std::string> AphorismFiles;
  std::string AphorismText;              // the aphorism files joined (JoinAphorismFiles)
  std::vector<TodayEntry> TodayEntries;  // of the last composition of both panes
};

}  // namespace qv
