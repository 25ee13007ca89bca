// The scroll thread's loop.
#include "app/logic/ScrollThread.h"

#include <chrono>

namespace qv {

// A call on a worker that already reports itself started changes nothing.
void ScrollThread::Start() {
  if (worker_.Started()) return;
  worker_.Start(
      [this] {
        step_();
        // The pause follows the step, so a 4 ms step repeats about every 14 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      },
      [this] {
        if (priority_) priority_->RaiseCurrentThreadToTimeCritical();
      });
}

}  // namespace qv
