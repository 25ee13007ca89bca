// The clock port over GetLocalTime.
#pragma once

#include "platform/Clock.h"

namespace qv {

class Win32Clock final : public Clock {
 public:
  LocalTime Now() override;
};

}  // namespace qv
