// The core's calls into parts that are not built yet: the shell integration and the skin work
// folder.
#include "engine/ReminderCore.h"

namespace qv {

void ReminderCore::ApplyShellIntegration(int /*changeMask*/) {}

}  // namespace qv
