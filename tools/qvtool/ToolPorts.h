// The clock a core in qvtool reads: fixed on the day a command is asked about.
#pragma once

#include "engine/CalendarDate.h"
#include "platform/Clock.h"

namespace qv::tool {

// The day a command is about, the given one or today's local date.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(const CalendarDate& day) : day_(day) {}
  LocalTime Now() override {
    LocalTime t;
    t.year = day_.Year();
    t.month = day_.Month();
    t.day = day_.Day();
    t.weekday = day_.Weekday() - 1;
    return t;
  }

 private:
  CalendarDate day_;
};

}  // namespace qv::tool
