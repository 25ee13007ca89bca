// Today's entries as one notification through the tray icon.
#include "app/logic/MainWindowLogic.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "resources/StringIds.h"

namespace qv {

void MainWindowLogic::AnnounceToday() {
  noticeWaits_ = false;
  if (!trayShown_ || !core_.Settings.NotifyToday) return;
  if (state_.sessionLocked) {
    noticeWaits_ = true;
    return;
  }
  Clock* clock = core_.Ports().clock;
  if (!clock) return;
  const LocalTime now = clock->Now();
  std::vector<std::string> lines;
  {
    FrameGuard guard(frameLock_);
    for (const MessagePane* pane : {&dates_, &events_})
      for (std::string& line : TodayNotice::TodayLines(pane->text)) lines.push_back(std::move(line));
  }
  const TodayNoticeTexts texts{core_.LanguageText(kStringNoticeTitle), core_.LanguageText(kStringNoticeMore)};
  const std::optional<TodayBalloon> balloon =
      notice_.Announce(lines, now.year * 10000 + now.month * 100 + now.day, texts);
  // Saved with the other settings, so that a restart today announces only what is new.
  core_.Settings.NoticeAnnounced = notice_.Record();
  if (balloon) host_.ShowTrayBalloon(balloon->title, balloon->text);
}

}  // namespace qv
