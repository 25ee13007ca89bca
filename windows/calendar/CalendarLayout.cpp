// The calendar's texts, its year layout with the holiday cursor, and the buttons.
#include "windows/calendar/CalendarLayout.h"

#include <algorithm>
#include <ctime>

#include "engine/CalendarDate.h"
#include "language/TextTable.h"
#include "platform/Clock.h"
#include "platform/StringSource.h"
#include "resources/BuiltinStrings.h"
#include "resources/StringIds.h"
#include "text/LeadingNumber.h"

namespace qv {
namespace {

// Grid of the window: a 30-pixel title band, then three rows of month blocks 100 high and four
// columns 110 wide.
constexpr int kTitleHeight = 30;
constexpr int kBlockWidth = 110;
constexpr int kBlockHeight = 100;
constexpr int kWeekWidth = 15;
constexpr int kWeekdayHeight = 10;

struct ButtonShape {
  CalendarButton button;
  Rect circle;
  Rect area;
  Point glyphAt;
  const char* glyph;
};
constexpr ButtonShape kButtons[] = {
    {CalendarButton::Close, {396, 8, 412, 24}, {396, 8, 412, 23}, {401, 9}, "X"},
    {CalendarButton::PreviousYear, {20, 8, 36, 24}, {20, 8, 36, 23}, {25, 9}, "<"},
    {CalendarButton::NextYear, {40, 8, 56, 24}, {40, 8, 56, 23}, {46, 9}, ">"},
};

const ButtonShape* ShapeOf(CalendarButton button) {
  for (const ButtonShape& shape : kButtons)
    if (shape.button == button) return &shape;
  return nullptr;
}

std::vector<std::string> SplitAtCommas(std::string_view list) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    pieces.emplace_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

// Monday 0 .. Sunday 6 from the date type's 1 = Sunday .. 7 = Saturday.
int WeekdayRow(const CalendarDate& date) { return (date.Weekday() + 5) % 7; }

}  // namespace

CalendarTexts LoadCalendarTexts(const StringSource& strings, const TextTable& text) {
  CalendarTexts texts;
  const std::string labels = strings.Load(kStringCalendarWeekdays);
  for (std::size_t k = 0; k < texts.weekdays.size(); ++k)
    if (2 * k < labels.size()) texts.weekdays[k] = labels.substr(2 * k, 2);
  const std::vector<std::string> months = SplitAtCommas(strings.Load(kStringCalendarMonths));
  for (std::size_t m = 0; m < texts.months.size() && m < months.size(); ++m) texts.months[m] = months[m];
  texts.titleTemplate = strings.Load(kStringCalendarTitle);

  // FindText answers only while a language file is in use.
  std::string value;
  for (std::size_t m = 0; m < texts.months.size(); ++m)
    if (text.FindText(kKeyCalendarMonths + static_cast<int>(m), value)) texts.months[m] = value;
  for (std::size_t k = 0; k < texts.weekdays.size(); ++k)
    if (text.FindText(kKeyCalendarWeekdays + static_cast<int>(k), value)) texts.weekdays[k] = value;
  if (text.FindText(kKeyCalendarTitle, value))
    texts.titleTemplate = "\"" + strings.Load(kStringProgramName) + "\" " + value;

  std::string holidays = strings.Load(kStringCalendarHolidays);
  text.FindText(kKeyCalendarHolidays, holidays);
  texts.holidays = ParseHolidayList(holidays);
  return texts;
}

std::vector<int> ParseHolidayList(std::string_view list) {
  std::vector<int> numbers;
  for (const std::string& piece : SplitAtCommas(list)) numbers.push_back(LeadingNumber(piece));
  return numbers;
}

std::string CalendarTitle(const std::string& titleTemplate, int year) {
  // Only the year is put in: a template from a language file never reaches a formatting call.
  std::string title = titleTemplate;
  const std::size_t at = title.find("%d");
  if (at != std::string::npos) title.replace(at, 2, std::to_string(year));
  return title;
}

CalendarButton CalendarButtonAt(Point p) {
  for (const ButtonShape& shape : kButtons)
    if (shape.area.Contains(p)) return shape.button;
  return CalendarButton::None;
}

Rect CalendarButtonArea(CalendarButton button) {
  const ButtonShape* shape = ShapeOf(button);
  return shape ? shape->area : Rect{};
}

int CalendarStepYear(int year, CalendarButton button) {
  if (button == CalendarButton::PreviousYear) return std::max(year - 1, kCalendarFirstYear);
  if (button == CalendarButton::NextYear) return std::min(year + 1, kCalendarLastYear);
  return year;
}

int CalendarOpeningYear(int clockYear) { return std::clamp(clockYear, kCalendarFirstYear, kCalendarLastYear); }

std::vector<CalendarDay> LayOutYear(int year, const std::vector<int>& holidays) {
  std::vector<CalendarDay> days;
  CalendarDate date = CalendarDate::FromYmd(year, 1, 1);
  if (!date.IsValid()) return days;
  int weekday = WeekdayRow(date);
  // The holiday cursor walks the whole list once through the year: an entry is passed when its
  // day is drawn, and each month's end passes one more (the month's terminating 0). An entry
  // that never matches therefore holds the cursor until the month ends, and every later month
  // is compared with the entries one month behind; that is how such a list has always shown.
  std::size_t cursor = 0;
  days.reserve(366);
  for (int m = 0; m < 12; ++m) {
    const int x0 = kBlockWidth * (m % 4);
    const int y0 = kBlockHeight * (m / 4);
    int x = x0 + 17;
    const int length = CalendarDate::DaysInMonth(date.Year(), m + 1);
    for (int d = 1; d <= length; ++d) {
      CalendarDay cell;
      cell.month = m + 1;
      cell.day = d;
      const int top = y0 + 52 + kWeekdayHeight * weekday;
      cell.box = Rect{x, top, x + kWeekWidth, top + kWeekdayHeight};
      // A holiday on a Sunday still passes the cursor on, or the rest of the month would lag.
      const bool holiday = cursor < holidays.size() && holidays[cursor] == d;
      if (holiday) ++cursor;
      cell.red = weekday == 6 || holiday;
      days.push_back(cell);
      if (++weekday == 7) {
        weekday = 0;
        x += kWeekWidth;
      }
      date = date.AddDays(1);
    }
    ++cursor;
  }
  return days;
}

CalendarOpening OpenCalendar(const StringSource* strings, const TextTable& text, Clock* clock) {
  CalendarOpening opening;
  const BuiltinStringSource builtIn;
  opening.texts = LoadCalendarTexts(strings ? *strings : builtIn, text);
  int year = 0;
  if (clock) {
    year = clock->Now().year;
  } else {
    const std::time_t now = std::time(nullptr);
    year = std::localtime(&now)->tm_year + 1900;
  }
  opening.year = CalendarOpeningYear(year);
  return opening;
}

CalendarText ButtonGlyph(CalendarButton button, std::uint32_t colour) {
  const ButtonShape* shape = ShapeOf(button);
  if (!shape) return {};
  return CalendarText{shape->glyph, Rect{shape->glyphAt.x, shape->glyphAt.y, shape->area.right, shape->area.bottom},
                      colour, TextPlacement::AtPoint};
}

CalendarPicture DrawYear(int year, const CalendarTexts& texts) {
  CalendarPicture picture;
  picture.frame = Rect{0, 0, kCalendarWidth, kCalendarHeight};
  for (int y : {30, 130, 230}) picture.lines.push_back({{0, y}, {kCalendarWidth - 1, y}});
  for (int x : {110, 220, 330}) picture.lines.push_back({{x, kTitleHeight}, {x, kCalendarHeight}});
  for (const ButtonShape& shape : kButtons) picture.circles.push_back(shape.circle);

  for (const ButtonShape& shape : kButtons) picture.texts.push_back(ButtonGlyph(shape.button, kCalendarGrey));
  picture.texts.push_back({CalendarTitle(texts.titleTemplate, year), Rect{0, 0, kCalendarWidth, kTitleHeight},
                           kCalendarGrey, TextPlacement::Centred});
  for (int m = 0; m < 12; ++m) {
    const int x0 = kBlockWidth * (m % 4);
    const int y0 = kBlockHeight * (m / 4);
    picture.texts.push_back({texts.months[static_cast<std::size_t>(m)], Rect{x0, y0 + 30, x0 + kBlockWidth, y0 + 50},
                             kCalendarMonthColour, TextPlacement::Centred});
    for (int k = 0; k < 7; ++k) {
      const int top = y0 + 52 + kWeekdayHeight * k;
      picture.texts.push_back({texts.weekdays[static_cast<std::size_t>(k)],
                               Rect{x0 + 4, top, x0 + 23, top + kWeekdayHeight}, k == 6 ? kCalendarRed : kCalendarGrey,
                               TextPlacement::Centred});
    }
  }
  for (const CalendarDay& cell : LayOutYear(year, texts.holidays))
    picture.texts.push_back(
        {std::to_string(cell.day), cell.box, cell.red ? kCalendarRed : kCalendarGrey, TextPlacement::RightAligned});
  return picture;
}

int CalendarDayAt(const std::vector<CalendarDay>& days, Point p) {
  for (size_t k = 0; k < days.size(); ++k)
    if (days[k].box.Contains(p)) return static_cast<int>(k);
  return -1;
}

}  // namespace qv
