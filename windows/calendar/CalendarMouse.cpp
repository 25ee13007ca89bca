// Press, move and release on the calendar.
#include "windows/calendar/CalendarMouse.h"

namespace qv {

// Sorts a press into an armed button or a window drag; Move, Release and DayClick then work from
// the state kept between calls.
CalendarButton CalendarMouse::Press(Point client, Point screen) {
  last_ = screen;
  pressed_ = true;
  moved_ = false;
  const CalendarButton button = CalendarButtonAt(client);
  dragging_ = button == CalendarButton::None;
  return button;
}

std::optional<Point> CalendarMouse::Move(Point screen) {
  if (!dragging_) return std::nullopt;
  const Point delta{screen.x - last_.x, screen.y - last_.y};
  last_ = screen;
  if (delta.x != 0 || delta.y != 0) moved_ = true;
  return delta;
}

CalendarButton CalendarMouse::Release(Point client) {
  // Read before the flags are cleared below; a repeated Release without a new Press yields None.
  const bool act = pressed_ && !dragging_;
  clicked_ = pressed_ && !moved_;
  pressed_ = dragging_ = false;
  return act ? CalendarButtonAt(client) : CalendarButton::None;
}

bool CalendarMouse::DayClick(int day, long long nowMs, int doubleClickMs) {
  // With a 500 ms limit, clicks on day 40 at 1000 and 1400 pair up; -1 never does.
  const bool second = day >= 0 && day == lastDay_ && nowMs - lastDayClick_ <= doubleClickMs;
  lastDay_ = second ? -1 : day;  // a third click starts a new pair
  lastDayClick_ = nowMs;
  return second;
}

}  // namespace qv
