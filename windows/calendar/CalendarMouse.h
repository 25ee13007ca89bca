// The calendar's mouse: a press on a button arms it, the release chooses the action by where
// it happens; a press anywhere else drags the window.
#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "windows/calendar/CalendarLayout.h"

namespace qv {

class CalendarMouse {
 public:
  // A press at a client point (screen point for the drag). Returns the button whose glyph turns
  // red, or None when the press starts a drag.
  CalendarButton Press(Point client, Point screen);
  // The distance to move the window by, while dragging; the point is remembered.
  std::optional<Point> Move(Point screen);
  // The release: the button under the point, unless a drag was in progress. Dragging ends. A
  // release without a press of its own (the button went down over another window, which then
  // opened this one under the pointer) does nothing.
  CalendarButton Release(Point client);
  // The capture went elsewhere: whatever was held is let go without an action.
  void Cancel() { pressed_ = dragging_ = false; }

  // After a release: whether the press and the release were a click, with no drag between.
  bool LastWasClick() const { return clicked_; }
  // A click on day (its index in the year's layout, -1 none) at nowMs: true when it is the
  // second click on that day within doubleClickMs, the double click that adds an entry there.
  // (The window's class takes no double clicks: the year buttons count every quick click.)
  bool DayClick(int day, long long nowMs, int doubleClickMs);

  bool Dragging() const { return dragging_; }

 private:
  bool pressed_ = false;
  bool dragging_ = false;
  bool moved_ = false;
  bool clicked_ = false;
  int lastDay_ = -1;
  long long lastDayClick_ = 0;
  Point last_;
};

}  // namespace qv
