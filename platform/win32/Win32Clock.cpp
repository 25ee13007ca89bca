/*
 * Takes the local time from the system and passes on all but the milliseconds.
 */
#include "platform/win32/Win32Clock.h"

#include <windows.h>

namespace qv {

LocalTime Win32Clock::Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return LocalTime{st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond};
}

}  // namespace qv
