// The sound page's play buttons: a thread of the dialog's own that, like the main window's sound
// thread, holds a first and a second path and plays them in turn when pulsed.
#pragma once

#include <mutex>
#include <string>

#include "platform/SoundPlayer.h"
#include "platform/Threads.h"

namespace qv {

// Owned by the settings dialog: started when the dialog opens, stopped when it closes (a sound
// still playing is cut short then, so closing never waits for the end of a long file).
class SoundPreview {
 public:
  explicit SoundPreview(SoundPlayer& player) : player_(player) {}
  ~SoundPreview() { Stop(); }
  SoundPreview(const SoundPreview&) = delete;
  SoundPreview& operator=(const SoundPreview&) = delete;

  void Start();
  // Hands over both paths and wakes the thread; an empty path is skipped, and a request while
  // a sound plays is lost, as with the main window's sound thread.
  void Play(const std::string& first, const std::string& second);
  void Stop();
  bool Waiting() { return event_.Waiting(); }

 private:
  void PlayOnce();

  SoundPlayer& player_;
  PulseEvent event_;
  std::mutex pathsMutex_;
  std::string first_;
  std::string second_;
  WorkerThread worker_;
};

}  // namespace qv
