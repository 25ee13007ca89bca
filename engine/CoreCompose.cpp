// The core's composition of the panes and the done-mark write-back, over its own members.
#include "engine/Compose.h"
#include "engine/DoneMarks.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"

namespace qv {

int ReminderCore::ComposeList(std::vector<DateFileEntry>& list, MessagePane& pane, std::string& title, int period,
                              bool shortFormat) {
  const LocalTime now = Ports().clock->Now();
  ComposeContext context(Language.Words, *Ports().files, CalendarDate::FromYmd(now.year, now.month, now.day),
                         Files.TodayEntries);
  context.shortFormat = shortFormat;
  context.showDay = Settings.ShowDay;
  context.dateOrder = Language.DateOrder;
  context.noYesterday = Settings.NoYesterday;
  context.thousand = Settings.Thousand;
  context.languageInUse = Language.Text.LanguageInUse;
  std::string word;
  if (Language.Text.LanguageInUse && Language.Text.FindText(5007, word)) context.titleWord = word;
  return qv::ComposeList(context, list, pane, title, period);
}

void ReminderCore::CommitDoneMarks() { qv::CommitDoneMarks(Files.TodayEntries, *Ports().files); }

}  // namespace qv
