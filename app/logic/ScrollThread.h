// ScrollThread: runs the main window's animation step every 10 ms at time-critical priority,
// while its running flag is set.
#pragma once

#include <functional>

#include "platform/Threads.h"

namespace qv {

class ScrollThread {
 public:
  ScrollThread(std::function<void()> step, ThreadPriority* priority) : step_(std::move(step)), priority_(priority) {}
  ~ScrollThread() { worker_.Join(); }
  ScrollThread(const ScrollThread&) = delete;
  ScrollThread& operator=(const ScrollThread&) = delete;

  void Start();
  // The thread leaves its loop after the step it is in.
  void Stop() { worker_.Stop(); }
  bool Started() const { return worker_.Started(); }
  bool Left() const { return worker_.Left(); }
  void Join() { worker_.Join(); }

 private:
  std::function<void()> step_;
  ThreadPriority* priority_;
  WorkerThread worker_;
};

}  // namespace qv
