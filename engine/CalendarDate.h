// Calendar arithmetic on a proleptic Gregorian day count that covers the years 100 to 9999.
// A day, month and year outside that range or not forming a date give an invalid date.
#pragma once

namespace qv {

class CalendarDate {
 public:
  CalendarDate() = default;  // invalid

  // The date, or an invalid one for 31 April, 29 February of a common year, year 99, ...
  static CalendarDate FromYmd(int year, int month, int day);
  static bool IsValidYmd(int year, int month, int day);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

  bool IsValid() const { return valid_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Weekday() const;  // 1 = Sunday .. 7 = Saturday; 0 for an invalid date

  // n days later (earlier for negative n); invalid when the result leaves the range.
  CalendarDate AddDays(int n) const;
  // Whole days from this date to other; 0 when either is invalid.
  int DaysUntil(const CalendarDate& other) const;

  bool operator==(const CalendarDate& o) const { return valid_ == o.valid_ && (!valid_ || days_ == o.days_); }

 private:
  explicit CalendarDate(int days);
  void Split() const;

  int days_ = 0;  // days since 1 January 1970
  bool valid_ = false;
  // The civil fields, worked out once on first use.
  mutable int year_ = 0;
  mutable int month_ = 0;
  mutable int day_ = 0;
};

}  // namespace qv
