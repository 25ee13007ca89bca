// The day argument of the commands.
#include "tools/qvtool/DayArgument.h"

#include <cstring>
#include <ctime>
#include <initializer_list>

namespace qv::tool {

// The length test runs first, so the fixed indexes below stay inside text. The digits are checked
// one by one, which refuses a sign or a blank, and day is written only once the date proves valid.
bool ParseDay(const char* text, CalendarDate& day) {
  if (std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  auto number = [&](int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  CalendarDate d = CalendarDate::FromYmd(number(0, 4), number(5, 2), number(8, 2));
  if (!d.IsValid()) return false;
  day = d;
  return true;
}

CalendarDate LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0.
  return CalendarDate::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool ParseDays(const char* text, int& days) {
  // Five characters hold v to 99999, so it cannot overflow before the range test. Leading zeros
  // count: "00007" gives 7, "000007" is refused.
  if (!*text || std::strlen(text) > 5) return false;
  int v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
  }
  if (v < 1 || v > kMostDays) return false;
  days = v;
  return true;
}

}  // namespace qv::tool
