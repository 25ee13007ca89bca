// The sound thread's loop.
#include "app/logic/SoundThread.h"

namespace qv {

void SoundThread::Start() {
  worker_.Start([this] { PlayOnce(); });
}

void SoundThread::SetPaths(const std::string& first, const std::string& second) {
  std::lock_guard<std::mutex> lock(pathsMutex_);
  first_ = first;
  second_ = second;
}

void SoundThread::Stop() {
  // Set first, so that a later Play that finds no started thread returns instead of starting one.
  stopped_ = true;
  worker_.Stop();
  event_.Cancel();
  player_.StopAll();
}

void SoundThread::PlayOnce() {
  event_.Wait();
  // Stop clears the running flag before it cancels the event, so a wait ended by Stop plays
  // nothing.
  if (!worker_.Running()) return;
  std::string first, second;
  {
    std::lock_guard<std::mutex> lock(pathsMutex_);
    first = first_;
    second = second_;
  }
  if (!first.empty()) player_.PlaySync(first);
  if (!second.empty() && worker_.Running()) player_.PlaySync(second);
}

}  // namespace qv
