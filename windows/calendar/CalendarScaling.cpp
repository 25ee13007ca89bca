// ScaleCalendarPicture and its helpers.
#include "windows/calendar/CalendarScaling.h"

namespace qv {

// Scales the calendar's geometry from layout pixels to window pixels and takes client points back;
// a text's wording, colour and placement pass through unchanged.
CalendarText ScaleCalendarText(CalendarText text, Scale s) {
  text.box = ScaleRect(text.box, s);
  return text;
}

CalendarPicture ScaleCalendarPicture(const CalendarPicture& picture, Scale s) {
  CalendarPicture out;
  out.frame = ScaleRect(picture.frame, s);
  for (const CalendarLine& line : picture.lines)
    out.lines.push_back({ScalePoint(line.from, s), ScalePoint(line.to, s)});
  for (const Rect& circle : picture.circles) out.circles.push_back(ScaleRect(circle, s));
  for (const CalendarText& text : picture.texts) out.texts.push_back(ScaleCalendarText(text, s));
  return out;
}

// CalendarMouse tests buttons in unscaled layout pixels, so the window converts press and release
// points here first.
Point CalendarLayoutPoint(Point client, Scale s) { return Point{SourcePixel(client.x, s), SourcePixel(client.y, s)}; }

}  // namespace qv
