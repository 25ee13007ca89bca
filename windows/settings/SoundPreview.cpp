// The play buttons' thread: wait, copy the two paths under the lock, play them in turn.
#include "windows/settings/SoundPreview.h"

namespace qv {

void SoundPreview::Start() {
  if (!worker_.Started()) worker_.Start([this] { PlayOnce(); });
}

void SoundPreview::Play(const std::string& first, const std::string& second) {
  {
    std::lock_guard<std::mutex> lock(pathsMutex_);
    first_ = first;
    second_ = second;
  }
  event_.Pulse();
}

void SoundPreview::Stop() {
  if (!worker_.Started()) return;
  worker_.Stop();
  event_.Cancel();
  player_.StopAll();
  worker_.Join();
}

void SoundPreview::PlayOnce() {
  event_.Wait();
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
