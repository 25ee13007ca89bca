// The year calendar as geometry: where every month, weekday label and day number of a year goes,
// which of them are red, and where the three buttons are. The Win32 window only draws the result.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"

namespace qv {

class Clock;
class StringSource;
class TextTable;

// The window's fixed client size.
inline constexpr int kCalendarWidth = 440;
inline constexpr int kCalendarHeight = 330;

// The years the buttons can reach: the range of the date type.
inline constexpr int kCalendarFirstYear = 100;
inline constexpr int kCalendarLastYear = 9999;

// Colours as RGB values with red in the low byte.
constexpr std::uint32_t CalendarRgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}
inline constexpr std::uint32_t kCalendarBackground = CalendarRgb(255, 255, 255);
inline constexpr std::uint32_t kCalendarLines = CalendarRgb(207, 207, 207);  // frame, grid, button circles
inline constexpr std::uint32_t kCalendarGrey = CalendarRgb(114, 114, 114);   // title, glyphs, labels, days
inline constexpr std::uint32_t kCalendarMonthColour = CalendarRgb(137, 159, 209);
inline constexpr std::uint32_t kCalendarRed = CalendarRgb(216, 63, 63);  // Sundays, holidays, pressed glyph

// The texts of the window, in Windows-1251.
struct CalendarTexts {
  std::string titleTemplate;            // carries one "%d" for the year
  std::array<std::string, 12> months;   // January first
  std::array<std::string, 7> weekdays;  // Monday first
  std::vector<int> holidays;            // per month its day numbers, then a 0
};

// The built-in texts (strings 66 to 69), replaced by the language file's keys 7000, 7001-7012,
// 7101-7107 and 7200 where it is in use and holds them; string 1 is the product name.
CalendarTexts LoadCalendarTexts(const StringSource& strings, const TextTable& text);

// A holiday list: comma-separated numbers, each by the leading-number rule (the piece after the
// last comma included, an empty piece gives 0).
std::vector<int> ParseHolidayList(std::string_view list);

// The title for a year: the first "%d" of the template replaced by the year in decimal; nothing
// else in the template is interpreted.
std::string CalendarTitle(const std::string& titleTemplate, int year);

enum class CalendarButton { None, Close, PreviousYear, NextYear };

// The button whose area holds a client point (left and top edges in, right and bottom out).
CalendarButton CalendarButtonAt(Point p);
// The area of a button that a press repaints.
Rect CalendarButtonArea(CalendarButton button);

// The year a button leads to from the shown one; the ends of the range hold.
int CalendarStepYear(int year, CalendarButton button);
// The year the window opens on for the clock's year, kept inside the range.
int CalendarOpeningYear(int clockYear);

// What an opening of the window starts with: its texts, from the string table (the built-in one
// without) and the language file, and the opening year of the clock (of the local time
// without one).
struct CalendarOpening {
  int year = 0;
  CalendarTexts texts;
};
CalendarOpening OpenCalendar(const StringSource* strings, const TextTable& text, Clock* clock);

// One day of the year as it is drawn.
struct CalendarDay {
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  Rect box;       // the day number is right-aligned and vertically centred in it
  bool red = false;
};

// Every day of the year in order: weeks are columns 15 pixels wide, weekdays rows 10 pixels
// high, Monday at the top, each month in its block of four columns by three rows. Empty for a
// year outside the range.
std::vector<CalendarDay> LayOutYear(int year, const std::vector<int>& holidays);

// The index of the day whose box holds p, -1 for a point on no day.
int CalendarDayAt(const std::vector<CalendarDay>& days, Point p);

enum class TextPlacement {
  Centred,       // centred horizontally and vertically on one line in the box
  RightAligned,  // right-aligned, vertically centred on one line in the box
  AtPoint,       // starting at the box's top-left corner
};

struct CalendarText {
  std::string text;
  Rect box;
  std::uint32_t colour = kCalendarGrey;
  TextPlacement placement = TextPlacement::Centred;
};

struct CalendarLine {
  Point from;
  Point to;  // the end point itself is not drawn
};

// Everything drawn for one year, in drawing order: the frame filled white, the grid lines, the
// button circles, then the texts with a transparent background.
struct CalendarPicture {
  Rect frame;
  std::vector<CalendarLine> lines;
  std::vector<Rect> circles;
  std::vector<CalendarText> texts;
};

CalendarPicture DrawYear(int year, const CalendarTexts& texts);

// The glyph of a button ("X", "<", ">") at its place, in the given colour.
CalendarText ButtonGlyph(CalendarButton button, std::uint32_t colour);

}  // namespace qv
