// Calendar arithmetic on a proleptic Gregorian day count that covers the years 100 to 9999.
// A day, month and year outside that range or not forming a date give an invalid date.
// The small members are defined here: date matching calls them for every line of a list.
#pragma once

namespace qv {

// Days since 1 January 1970 of a civil date, with eras of 400 years so that every division is
// on non-negative numbers.
constexpr int DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

class CalendarDate {
 public:
  CalendarDate() = default;  // invalid

  // The date, or an invalid one for 31 April, 29 February of a common year, year 99, ...
  static CalendarDate FromYmd(int year, int month, int day);
  static bool IsValidYmd(int year, int month, int day);
  static bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

  bool IsValid() const { return valid_; }
  int Year() const { return Split(), year_; }
  int Month() const { return Split(), month_; }
  int Day() const { return Split(), day_; }
  int Weekday() const;  // 1 = Sunday .. 7 = Saturday; 0 for an invalid date

  // n days later (earlier for negative n); invalid when the result leaves the range.
  CalendarDate AddDays(int n) const;
  // Whole days from this date to other; 0 when either is invalid.
  int DaysUntil(const CalendarDate& other) const { return valid_ && other.valid_ ? other.days_ - days_ : 0; }

  bool operator==(const CalendarDate& o) const { return valid_ == o.valid_ && (!valid_ || days_ == o.days_); }

 private:
  explicit CalendarDate(int days) : days_(days), valid_(true) {}
  // The civil fields of the day count, worked out once on first use.
  void Split() const {
    if (valid_ && year_ == 0) SplitDays();
  }
  void SplitDays() const;

  static constexpr int kFirstYear = 100;
  static constexpr int kLastYear = 9999;
  static constexpr int kMinDays = DaysFromCivil(kFirstYear, 1, 1);
  static constexpr int kMaxDays = DaysFromCivil(kLastYear, 12, 31);

  int days_ = 0;  // days since 1 January 1970
  bool valid_ = false;
  mutable int year_ = 0;
  mutable int month_ = 0;
  mutable int day_ = 0;
};

inline int CalendarDate::DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

inline bool CalendarDate::IsValidYmd(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && day >= 1 && day <= DaysInMonth(year, month);
}

inline CalendarDate CalendarDate::FromYmd(int year, int month, int day) {
  if (!IsValidYmd(year, month, day)) return CalendarDate();
  CalendarDate date(DaysFromCivil(year, month, day));
  date.year_ = year;
  date.month_ = month;
  date.day_ = day;
  return date;
}

inline int CalendarDate::Weekday() const {
  if (!valid_) return 0;
  // 1 January 1970 was a Thursday (5 in the numbering from Sunday = 1).
  int w = (days_ + 4) % 7;
  if (w < 0) w += 7;
  return w + 1;
}

inline CalendarDate CalendarDate::AddDays(int n) const {
  if (!valid_) return CalendarDate();
  const long long days = static_cast<long long>(days_) + n;
  if (days < kMinDays || days > kMaxDays) return CalendarDate();
  CalendarDate date(static_cast<int>(days));
  // Within the month (every month has a 28th) the civil fields carry over without their work.
  if (year_ != 0 && day_ + n >= 1 && day_ + n <= 28) {
    date.year_ = year_;
    date.month_ = month_;
    date.day_ = day_ + n;
  }
  return date;
}

}  // namespace qv
