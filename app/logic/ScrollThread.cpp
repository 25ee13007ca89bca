// The scroll thread's loop: the 10 ms grid, the sleep to the next step that acts, the wake-up.
#include "app/logic/ScrollThread.h"

#include <algorithm>

#include "app/logic/AnimationSchedule.h"

namespace qv {

void ScrollThread::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = true;
  }
  left_ = false;
  thread_ = std::thread([this] {
    if (priority_) priority_->RaiseCurrentThreadToTimeCritical();
    Run();
    left_ = true;
  });
}

void ScrollThread::Wake() {
  std::lock_guard<std::mutex> lock(mutex_);
  woken_ = true;
  changed_.notify_one();
}

void ScrollThread::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  running_ = false;
  changed_.notify_one();
}

void ScrollThread::Join() {
  Stop();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool ScrollThread::WaitUntil(const Clock::time_point* deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto interrupted = [this] { return woken_ || !running_; };
  bool early;
  if (deadline) {
    early = changed_.wait_until(lock, *deadline, interrupted);
  } else {
    changed_.wait(lock, interrupted);
    early = true;
  }
  woken_ = false;
  return !early;
}

void ScrollThread::Run() {
  const Clock::duration step = std::chrono::milliseconds(kAnimationStepMs);
  Clock::time_point last = Clock::now();  // the time of the last step, run or counted
  for (;;) {
    const int steps = steps_.toNextAction();
    const Clock::time_point due = last + steps * step;
    WaitUntil(steps > 0 ? &due : nullptr);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!running_) return;
    }
    const Clock::time_point now = Clock::now();
    const auto passed = static_cast<int>(std::min<Clock::rep>((now - last) / step, 1000000));
    if (steps > 0 && passed >= steps) {
      steps_.count(steps - 1);
      steps_.act();
      // On the grid; after a sleep of the computer, or a step that ran long, a new grid from
      // now rather than a burst of steps to catch up.
      last = now - due >= step ? now : due;
    } else {
      // Woken before the step: the steps whose time has passed are counted. With nothing due
      // only the cycle's counter moves, so a long wait counts its remainder.
      steps_.count(steps > 0 ? passed : passed % kAnimationCycle);
      last += passed * step;
    }
  }
}

}  // namespace qv
