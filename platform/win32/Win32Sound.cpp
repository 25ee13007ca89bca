// PlaySoundA by file name, synchronous; the default sound is not suppressed for a file that
// cannot be played. And the time-critical priority of the scroll thread.
#include "platform/win32/Win32Sound.h"

#include <windows.h>
// mmsystem.h needs windows.h before it.
#include <mmsystem.h>

#include "platform/win32/Win32LateBound.h"

namespace qv {

void Win32Sound::PlaySync(const std::string& path) { late::PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_SYNC); }

// Nothing plays before the first sound has loaded the sound DLL.
void Win32Sound::StopAll() {
  if (GetModuleHandleA("winmm.dll")) late::PlaySoundA(nullptr, nullptr, 0);
}

void Win32ThreadPriority::RaiseCurrentThreadToTimeCritical() {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
}

}  // namespace qv
