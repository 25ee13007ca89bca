// Press, move and release on the calendar.
#include "windows/calendar/CalendarMouse.h"

namespace qv {

// Sorts a press into a drag, when it misses the buttons, or a click that is settled on release.
CalendarButton CalendarMouse::Press(Point client, Point screen) {
  last_ = screen;
  pressed_ = true;
  const CalendarButton button = CalendarButtonAt(client);
  dragging_ = button == CalendarButton::None;
  return button;
}

std::optional<Point> CalendarMouse::Move(Point screen) {
  if (!dragging_) return std::nullopt;
  const Point delta{screen.x - last_.x, screen.y - last_.y};
  // Steps run from the previous move: x 10, 13, 15 gives 3, then 2.
  last_ = screen;
  return delta;
}

CalendarButton CalendarMouse::Release(Point client) {
  // Read before the flags are reset; the button under the release counts, even if another was
  // pressed.
  const bool act = pressed_ && !dragging_;
  pressed_ = dragging_ = false;
  return act ? CalendarButtonAt(client) : CalendarButton::None;
}

}  // namespace qv
