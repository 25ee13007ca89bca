// SoundThread: sleeps on an auto-reset event and, when pulsed, plays the dates sound and then
// the events sound, each to its end. The user-interface thread hands over the two paths; the
// thread takes its own copies under a lock, so a path is never read while it is replaced.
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
  bool Left() const { return worker_.Left(); }
  void Join() { worker_.Join(); }

 private:
  void PlayOnce();

  SoundPlayer& player_;
  PulseEvent event_;
  std::atomic<bool> firstPulse_{true};
  std::mutex pathsMutex_;
  std::string first_;
  std::string second_;
  WorkerThread worker_;
};

}  // namespace qv
