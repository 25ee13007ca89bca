// The clock port on POSIX systems.
#pragma once

#include "platform/Clock.h"

namespace qv {

class PosixClock final : public Clock {
 public:
  LocalTime Now() override;
};

}  // namespace qv
