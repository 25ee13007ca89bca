// The year calendar at a screen's DPI: its picture and button glyphs scaled by the skin's
// rounding rule, and a client point taken back to the layout's own pixels.
#pragma once

#include "platform/Geometry.h"
#include "skin/SkinGeometry.h"
#include "windows/calendar/CalendarLayout.h"

namespace qv {

CalendarText ScaleCalendarText(CalendarText text, Scale s);
CalendarPicture ScaleCalendarPicture(const CalendarPicture& picture, Scale s);
// The point of the layout (96 DPI) under a point of the scaled window.
Point CalendarLayoutPoint(Point client, Scale s);

}  // namespace qv
