// The sound port and the thread-priority port on Win32.
#pragma once

#include "platform/SoundPlayer.h"
#include "platform/Threads.h"

namespace qv {

class Win32Sound final : public SoundPlayer {
 public:
  void PlaySync(const std::string& path) override;
  void StopAll() override;
};

class Win32ThreadPriority final : public ThreadPriority {
 public:
  void RaiseCurrentThreadToTimeCritical() override;
};

}  // namespace qv
