// The main window's state: integers and flags shared by the user-interface thread and the
// scroll thread. Each is a single value written by one thread and read by the other, so each
// is atomic; compound changes of the panes run under FrameLock.
#pragma once

#include <atomic>

#include "platform/Geometry.h"

namespace qv {

// The four buttons of the face.
enum class FaceButton : int { None, Exit, Hide, About, Menu };
// The scroll arrows of the two panes.
enum class PaneArrow : int { None, DatesUp, DatesDown, EventsUp, EventsDown };

struct MainWindowState {
  std::atomic<int> tick{0};               // 0..99, advanced by every animation step
  std::atomic<int> tickerOffset{0};       // pixels the ticker text has moved left
  std::atomic<bool> tickerRunning{true};  // cleared while the left button holds the ticker
  std::atomic<bool> autoScrollEnabled{false};
  std::atomic<int> autoScrollDelay{200};  // animation steps before the next auto-scroll move
  std::atomic<int> autoScrollDirection{1};
  std::atomic<bool> hidden{false};  // hidden or slid off the screen: the countdown pauses
  std::atomic<int> slideStep{0};    // non-zero while the hide slide runs
  std::atomic<FaceButton> hoveredButton{FaceButton::None};
  std::atomic<FaceButton> previousHoveredButton{FaceButton::None};
  std::atomic<bool> previousPressed{false};
  std::atomic<bool> buttonPress{false};  // the left button went down outside every active area
  std::atomic<bool> windowDrag{false};
  std::atomic<bool> datesPress{false};
  std::atomic<bool> eventsPress{false};
  std::atomic<PaneArrow> pressedArrow{PaneArrow::None};
  std::atomic<int> arrowRepeatCounter{0};
  std::atomic<bool> arrowRepeatStarted{false};
  std::atomic<bool> blink{false};          // today entries wait to be noticed: the tray icon blinks
  std::atomic<int> countdown{0};           // auto-exit seconds left
  std::atomic<bool> sessionLocked{false};  // nothing is seen: the animation stands still
  std::atomic<bool> displayOff{false};

  // Only the user-interface thread uses these.
  Point dragAnchor;
  Point savedPosition;
  int clockDay = 0, clockMonth = 0, clockYear = 0;
};

}  // namespace qv
