// Today's entries as one notification: which of today's lines it announces and when, and the
// record of the lines already announced today, kept across a restart on the same day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/SettingsValues.h"

namespace qv {

struct TodayBalloon {
  std::string title;
  std::string text;  // lines ended by CR LF but the last
};

struct TodayNoticeTexts {
  std::string title;  // "Сегодня"
  std::string more;   // "и ещё %d": %d stands for the number of lines left out
};

// The shell shows at most 63 characters of a title and 255 of a text.
inline constexpr std::size_t kBalloonTitleLimit = 63;
inline constexpr std::size_t kBalloonTextLimit = 255;
inline constexpr int kBalloonLines = 3;
// The record is one stored text of the settings, which keeps 259 characters.
inline constexpr std::size_t kNoticeRecordLimit = kStringCapacity - 1;

class TodayNotice {
 public:
  // The stored record: "DAY:HASH,HASH,..." with the day as YYYYMMDD, at most
  // kNoticeRecordLimit characters; another day's record, or one that does not read, holds
  // nothing back.
  void Restore(const std::string& record);
  std::string Record() const;

  // Today's lines as the pane shows them; day is the date as YYYYMMDD. The balloon, when a line
  // is there that was not announced today: those lines (up to three, then "and N more"), which
  // count as announced from now on.
  std::optional<TodayBalloon> Announce(const std::vector<std::string>& lines, int day, const TodayNoticeTexts& texts);

  // The lines of a pane text that are today's ('+' or '-' first), without the mark.
  static std::vector<std::string> TodayLines(const std::string& paneText);

 private:
  int day_ = 0;
  std::vector<std::uint32_t> announced_;
};

}  // namespace qv
