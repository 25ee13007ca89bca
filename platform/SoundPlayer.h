// Port: playing a sound file to its end.
#pragma once

#include <string>

namespace qv {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays the file by name and returns when it has ended; a file that cannot be played gives
  // whatever the platform plays instead (its default sound is not suppressed).
  virtual void PlaySync(const std::string& path) = 0;
  // Cuts a sound that is playing short (the program is ending).
  virtual void StopAll() = 0;
};

}  // namespace qv
