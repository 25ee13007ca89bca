// The ports a core in qvtool needs besides the files: no registry, and a clock fixed on the day
// a command is asked about.
#pragma once

#include <memory>
#include <string>

#include "engine/CalendarDate.h"
#include "platform/Clock.h"
#include "platform/Registry.h"

namespace qv::tool {

// The core reaches the registry only in LoadSettings and SaveSettings, which a listing or an
// export of given files never runs; every key stays missing.
class NullRegistry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> Open(RegistryRoot, const std::string&) override { return nullptr; }
  std::unique_ptr<RegistryKey> Create(RegistryRoot, const std::string&) override { return nullptr; }
  bool DeleteKey(RegistryRoot, const std::string&) override { return false; }
};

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
