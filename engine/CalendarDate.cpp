// The civil date of a day count: the days-to-civil half of the proleptic Gregorian arithmetic.
#include "engine/CalendarDate.h"

namespace qv {

void CalendarDate::SplitDays() const {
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

}  // namespace qv
