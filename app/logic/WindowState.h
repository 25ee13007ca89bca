// The main window's state: integers and flags shared by the user-interface thread and the
// scroll thread. Each is a single value written by one thread and read by the other, so each
// is atomic; compound changes of the panes run under FrameLock.
#pragma once

#include <atomic>

#include "platform/Geometry.h"

namespace qv {

struct MainWindowState {
  std::atomic<int> tick{0};           // 0..99, advanced by every animation step
  std::atomic<int> tickerOffset{0};   // pixels the ticker text has moved left
  std::atomic<int> tickerRunning{1};  // cleared while the left button holds the ticker
  std::atomic<int> autoScrollEnabled{0};
  std::atomic<int> autoScrollDelay{200};  // animation steps before the next auto-scroll move
  std::atomic<int> autoScrollDirection{1};
  std::atomic<int> hidden{0};         // hidden or slid off the screen: the countdown pauses
  std::atomic<int> slideStep{0};      // non-zero while the hide slide runs
  std::atomic<int> hoveredButton{0};  // 0 none, 1 Exit, 2 Hide, 3 About, 4 Menu
  std::atomic<int> previousHoveredButton{0};
  std::atomic<int> previousPressed{0};
  std::atomic<int> buttonPress{0};  // the left button went down outside every active area
  std::atomic<int> windowDrag{0};
  std::atomic<int> datesPress{0};
  std::atomic<int> eventsPress{0};
  std::atomic<int> pressedArrow{0};  // 1 dates up, 2 dates down, 3 events up, 4 events down
  std::atomic<int> arrowRepeatCounter{0};
  std::atomic<int> arrowRepeatStarted{0};
  std::atomic<int> blink{0};               // today entries wait to be noticed: the tray icon blinks
  std::atomic<int> countdown{0};           // auto-exit seconds left
  std::atomic<bool> sessionLocked{false};  // nothing is seen: the animation stands still
  std::atomic<bool> displayOff{false};

  // Only the user-interface thread uses these.
  Point dragAnchor;
  Point savedPosition;
  int clockDay = 0, clockMonth = 0, clockYear = 0;
};

}  // namespace qv
