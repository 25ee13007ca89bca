// Fuzz harness: the record of today's notification as the settings store may hand it back (any
// text), restored, today's lines announced over it on its day or the next, and written again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/logic/TodayNotice.h"
#include "tests/fuzz/FuzzBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::FuzzBytes in(data, size);
  const int day = in.Byte() % 2 == 0 ? 20011110 : 20011111;
  std::vector<std::string> lines(in.Below(64));
  for (std::string& line : lines) line = in.Sized(300);
  qv::TodayNotice notice;
  notice.Restore(in.Rest());
  if (const auto balloon = notice.Announce(lines, day, qv::TodayNoticeTexts{"Today", "and %d more"}))
    if (balloon->title.size() > qv::kBalloonTitleLimit || balloon->text.size() > qv::kBalloonTextLimit)
      __builtin_trap();
  // The record fits the store and reads back as itself.
  const std::string record = notice.Record();
  if (record.size() > qv::kNoticeRecordLimit) __builtin_trap();
  qv::TodayNotice again;
  again.Restore(record);
  if (again.Record() != record) __builtin_trap();
  return 0;
}
