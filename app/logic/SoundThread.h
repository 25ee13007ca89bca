// SoundThread: sleeps on an auto-reset event and, when pulsed, plays the dates sound and then
// the events sound, each to its end. The user-interface thread hands over the two paths; the
// thread takes its own copies under a lock, so a path is never read while it is replaced.
// The thread starts with the first request that has a sound in it: most users set none, and a
// thread that only waits still costs its stacks (about a megabyte under Wine).
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/SoundPlayer.h"
#include "platform/Threads.h"

namespace qv {

class SoundThread {
 public:
  explicit SoundThread(SoundPlayer& player) : player_(player) {}
  ~SoundThread() {
    Stop();
    worker_.Join();
  }
  SoundThread(const SoundThread&) = delete;
  SoundThread& operator=(const SoundThread&) = delete;

  void Start();
  // The paths to play, first then second (an empty one is skipped): starts the thread if this
  // is the first request with a sound and Stop has not been called, then pulses it.
  void Play(const std::string& first, const std::string& second) {
    SetPaths(first, second);
    if (!worker_.Started()) {
      if (stopped_ || (first.empty() && second.empty())) return;
      Start();
    }
    Pulse();
  }
  // The two paths to play at the next pulse; an empty path is skipped.
  void SetPaths(const std::string& first, const std::string& second);
  // Wakes the thread if it is waiting; a pulse while it plays is lost. The first pulse is
  // handed over instead: the start-up request comes right after Start, usually before the
  // new thread has reached its wait, and is played as soon as it does.
  void Pulse() {
    if (firstPulse_.exchange(false)) {
      event_.HandOver();
    } else {
      event_.Pulse();
    }
  }
  // Clears the running flag and wakes the thread for good; a sound playing is cut short.
  void Stop();
  bool Waiting() { return event_.Waiting(); }
  bool Started() const { return worker_.Started(); }
  bool Left() const { return worker_.Left(); }
  void Join() { worker_.Join(); }

 private:
  void PlayOnce();

  SoundPlayer& player_;
  PulseEvent event_;
  std::atomic<bool> firstPulse_{true};
  std::atomic<bool> stopped_{false};
  std::mutex pathsMutex_;
  std::string first_;
  std::string second_;
  WorkerThread worker_;
};

}  // namespace qv
