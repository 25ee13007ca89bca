// The core's composition of the panes and the done-mark write-back.
#include "engine/ReminderCore.h"

namespace qv {

int ReminderCore::ComposeList(std::vector<DateFileEntry>& /*list*/, MessagePane& /*pane*/, std::string& /*title*/,
                              int /*period*/) {
  return 0;
}
void ReminderCore::CommitDoneMarks() {}

}  // namespace qv
