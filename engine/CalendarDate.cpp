// The day count is the civil-from-days arithmetic of the proleptic Gregorian calendar, with
// eras of 400 years so that every division is on non-negative numbers.
#include "engine/CalendarDate.h"

namespace qv {
namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

int DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The first and last day numbers of the range.
const int kMinDays = DaysFromCivil(kFirstYear, 1, 1);
const int kMaxDays = DaysFromCivil(kLastYear, 12, 31);

}  // namespace

bool CalendarDate::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CalendarDate::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool CalendarDate::IsValidYmd(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && day >= 1 && day <= DaysInMonth(year, month);
}

CalendarDate CalendarDate::FromYmd(int year, int month, int day) {
  if (!IsValidYmd(year, month, day)) return CalendarDate();
  CalendarDate date(DaysFromCivil(year, month, day));
  date.year_ = year;
  date.month_ = month;
  date.day_ = day;
  return date;
}

CalendarDate::CalendarDate(int days) : days_(days), valid_(true) {}

void CalendarDate::Split() const {
  if (!valid_ || year_ != 0) return;
  const int z = days_ + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  day_ = doy - (153 * mp + 2) / 5 + 1;
  month_ = mp < 10 ? mp + 3 : mp - 9;
  year_ = yoe + era * 400 + (month_ <= 2);
}

int CalendarDate::Year() const { return Split(), year_; }
int CalendarDate::Month() const { return Split(), month_; }
int CalendarDate::Day() const { return Split(), day_; }

int CalendarDate::Weekday() const {
  if (!valid_) return 0;
  // 1 January 1970 was a Thursday (5 in the numbering from Sunday = 1).
  int w = (days_ + 4) % 7;
  if (w < 0) w += 7;
  return w + 1;
}

CalendarDate CalendarDate::AddDays(int n) const {
  if (!valid_) return CalendarDate();
  const long long days = static_cast<long long>(days_) + n;
  if (days < kMinDays || days > kMaxDays) return CalendarDate();
  return CalendarDate(static_cast<int>(days));
}

int CalendarDate::DaysUntil(const CalendarDate& other) const {
  if (!valid_ || !other.valid_) return 0;
  return other.days_ - days_;
}

}  // namespace qv
