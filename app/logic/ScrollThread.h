// ScrollThread: runs the main window's animation steps on the 10 ms grid at time-critical
// priority. It sleeps until the next step that acts, as the schedule gives it, counting the
// quiet steps in between without running them; with nothing due it waits without a time-out
// until woken.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Threads.h"

namespace qv {

class ScrollThread {
 public:
  // The animation's three parts: how many steps to the next that acts (0: none until woken),
  // counting a number of quiet steps, and one step that acts.
  struct Steps {
    std::function<int()> toNextAction;
    std::function<void(int quiet)> count;
    std::function<void()> act;
  };
  ScrollThread(Steps steps, ThreadPriority* priority) : steps_(std::move(steps)), priority_(priority) {}
  ~ScrollThread() { Join(); }
  ScrollThread(const ScrollThread&) = delete;
  ScrollThread& operator=(const ScrollThread&) = delete;

  void Start();
  // Something changed what is due: the thread looks again at once.
  void Wake();
  // The thread leaves its loop after the step it is in.
  void Stop();
  bool Started() const { return thread_.joinable(); }
  bool Left() const { return !thread_.joinable() || left_; }
  void Join();

 private:
  using Clock = std::chrono::steady_clock;
  void Run();
  // Waits until the deadline, or without one; false when woken or stopped before it.
  bool WaitUntil(const Clock::time_point* deadline);

  Steps steps_;
  ThreadPriority* priority_;
  std::mutex mutex_;  // a leaf: guards the two flags only
  std::condition_variable changed_;
  bool woken_ = false;
  bool running_ = false;
  std::atomic<bool> left_{true};
  std::thread thread_;
};

}  // namespace qv
