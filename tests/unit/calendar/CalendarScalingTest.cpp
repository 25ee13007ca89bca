// The calendar at 150 and 200 %: its picture fills the scaled window, and a click anywhere on a
// scaled button is that button.
#include <gtest/gtest.h>

#include "windows/calendar/CalendarScaling.h"

namespace qv {
namespace {

TEST(CalendarScaling, PictureFillsTheScaledWindowAndButtonsMapBack) {
  CalendarTexts texts;
  texts.titleTemplate = "%d";
  for (int dpi : {144, 192}) {
    const Scale s = Scale::ForDpi(dpi);
    const CalendarPicture own = DrawYear(2001, texts);
    const CalendarPicture scaled = ScaleCalendarPicture(own, s);
    EXPECT_EQ(scaled.frame, ScaleRect(own.frame, s)) << dpi;
    EXPECT_LE(scaled.frame.right, ScaleEdge(kCalendarWidth, s)) << dpi;
    ASSERT_EQ(scaled.texts.size(), own.texts.size());
    EXPECT_EQ(scaled.texts[0].box, ScaleRect(own.texts[0].box, s)) << dpi;
    for (CalendarButton b : {CalendarButton::Close, CalendarButton::PreviousYear, CalendarButton::NextYear}) {
      const Rect area = ScaleRect(CalendarButtonArea(b), s);
      for (Point p : {Point{area.left, area.top}, Point{area.right - 1, area.bottom - 1}}) {
        const Point back = CalendarLayoutPoint(p, s);
        EXPECT_TRUE(CalendarButtonArea(b).Contains(back)) << dpi;
      }
      EXPECT_FALSE(CalendarButtonArea(b).Contains(CalendarLayoutPoint(Point{area.right, area.bottom}, s))) << dpi;
    }
  }
}

}  // namespace
}  // namespace qv
