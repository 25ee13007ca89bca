// The core's aphorism operations.
#include "engine/ReminderCore.h"

namespace qv {

void ReminderCore::LoadAphorisms() {}
void ReminderCore::NextAphorism() {}

}  // namespace qv
