// Fuzz harness: an iCalendar file of any bytes through the reader, the time zones, the rule
// expansion and the mapping to entry lines; the first byte picks the options. Every line made
// must parse as an entry and hold no line break.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/DateFile.h"
#include "import/ICalendarImport.h"
#include "resources/BuiltinStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const qv::EngineWords words = qv::BuildEngineWords(qv::BuiltinStringSource());
  qv::ImportOptions options;
  options.today = qv::CalendarDate::FromYmd(2026, 12, 31);
  options.expand = data[0] & 1;
  options.keepYears = data[0] & 2;
  options.horizonDays = 1 + (data[0] >> 2) * 12;
  options.userOffsetMinutes = [](long long utc) { return static_cast<int>(utc % 900) - 450; };
  qv::ImportResult result;
  qv::ImportICalendar(std::string(reinterpret_cast<const char*>(data + 1), size - 1), words, options, result);
  for (const qv::ImportLine& l : result.lines) {
    qv::DateRecord r;
    if (l.line.find_first_of("\r\n") != std::string::npos || !qv::ParseEntry(l.line, words, r)) std::abort();
  }
  return 0;
}
