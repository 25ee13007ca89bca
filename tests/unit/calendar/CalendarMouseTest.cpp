// The calendar's mouse: buttons act on release by where the release happens, a press elsewhere
// drags the window, and a drag never ends in a button's action.
#include <gtest/gtest.h>

#include "windows/calendar/CalendarMouse.h"

namespace qv {
namespace {

constexpr Point kClose{404, 15};
constexpr Point kPrevious{28, 15};
constexpr Point kNext{48, 15};
constexpr Point kMonth{60, 80};

Point Screen(Point client) { return Point{client.x + 500, client.y + 300}; }

TEST(CalendarMouse, ButtonsActByTheReleasePoint) {
  const struct {
    const char* what;
    Point press;
    CalendarButton armed;
    Point release;
    CalendarButton action;
  } cases[] = {
      {"close", kClose, CalendarButton::Close, kClose, CalendarButton::Close},
      {"previous year", kPrevious, CalendarButton::PreviousYear, kPrevious, CalendarButton::PreviousYear},
      {"pressed on < and released over >", kPrevious, CalendarButton::PreviousYear, kNext, CalendarButton::NextYear},
      {"pressed on > and released outside", kNext, CalendarButton::NextYear, kMonth, CalendarButton::None},
  };
  for (const auto& c : cases) {
    CalendarMouse mouse;
    EXPECT_EQ(mouse.Press(c.press, Screen(c.press)), c.armed) << c.what;
    EXPECT_FALSE(mouse.Dragging()) << c.what;
    EXPECT_FALSE(mouse.Move(Screen(c.release)).has_value()) << c.what << ": a held button does not move the window";
    EXPECT_EQ(mouse.Release(c.release), c.action) << c.what;
  }
}

TEST(CalendarMouse, PressOutsideTheButtonsDragsTheWindow) {
  CalendarMouse mouse;
  EXPECT_EQ(mouse.Press(kMonth, Point{100, 100}), CalendarButton::None);
  EXPECT_TRUE(mouse.Dragging());
  EXPECT_EQ(mouse.Move(Point{110, 95}), (Point{10, -5}));
  EXPECT_EQ(mouse.Move(Point{111, 95}), (Point{1, 0})) << "each move is measured from the last point";
  // The window moved under the pointer: the release lands over the close button.
  EXPECT_EQ(mouse.Release(kClose), CalendarButton::None) << "a drag never ends in a button's action";
  EXPECT_FALSE(mouse.Dragging());
  EXPECT_FALSE(mouse.Move(Point{200, 200}).has_value()) << "dragging ends with the release";
}

TEST(CalendarMouse, ReleaseWithoutItsOwnPressDoesNothing) {
  CalendarMouse mouse;
  EXPECT_EQ(mouse.Release(kClose), CalendarButton::None);
  // Nor after the capture was taken away mid-press.
  mouse.Press(kNext, Screen(kNext));
  mouse.Cancel();
  EXPECT_EQ(mouse.Release(kNext), CalendarButton::None);
  // The next press works as usual.
  mouse.Press(kNext, Screen(kNext));
  EXPECT_EQ(mouse.Release(kNext), CalendarButton::NextYear);
}

// Two clicks on one day within the double-click time add an entry there; a drag between, another
// day, a late second click or a third click do not.
TEST(CalendarMouse, ADoubleClickOnADayIsTwoClicksOnItInTime) {
  const std::vector<CalendarDay> days = LayOutYear(2001, {});
  ASSERT_FALSE(days.empty());
  const Rect box = days[312].box;  // 9 November
  EXPECT_EQ(days[312].month, 11);
  EXPECT_EQ(days[312].day, 9);
  const Point inside{box.left + 1, box.top + 1};
  EXPECT_EQ(CalendarDayAt(days, inside), 312);
  EXPECT_EQ(CalendarDayAt(days, Point{-5, -5}), -1);

  CalendarMouse mouse;
  auto click = [&](Point p, bool drag = false) {
    mouse.Press(p, Screen(p));
    if (drag) mouse.Move(Point{Screen(p).x + 3, Screen(p).y});
    mouse.Release(p);
    return mouse.LastWasClick();
  };
  EXPECT_TRUE(click(inside));
  EXPECT_FALSE(mouse.DayClick(312, 1000, 500));
  EXPECT_TRUE(mouse.DayClick(312, 1400, 500));
  EXPECT_FALSE(mouse.DayClick(312, 1500, 500)) << "a third click starts a new pair";
  EXPECT_FALSE(mouse.DayClick(312, 2100, 500)) << "too late";
  EXPECT_FALSE(mouse.DayClick(313, 2200, 500)) << "another day";
  EXPECT_FALSE(click(inside, true)) << "a drag is no click";
}

}  // namespace
}  // namespace qv
