// The composition of the panes from the settings and the language, and the core's composition
// and done-mark write-back over its own parts.
#include "engine/Compose.h"
#include "engine/DoneMarks.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"

namespace qv {
namespace {

// The language file's word that the titles use for today.
constexpr int kTitleWordKey = 5007;

}  // namespace

ComposeContext MakeComposeContext(const Settings& settings, const LanguageState& language, FileSystem& files,
                                  CalendarDate today, std::vector<TodayEntry>& todayEntries, bool shortFormat) {
  ComposeContext context(language.Words, files, today, todayEntries);
  context.shortFormat = shortFormat;
  context.showDay = settings.ShowDay;
  context.dateOrder = language.DateOrder;
  context.noYesterday = settings.NoYesterday;
  context.thousand = settings.Thousand;
  context.languageInUse = language.Text.LanguageInUse;
  std::string word;
  if (language.Text.FindText(kTitleWordKey, word)) context.titleWord = word;
  return context;
}

int ReminderCore::ComposeList(std::vector<DateFileEntry>& list, MessagePane& pane, std::string& title, int period,
                              bool shortFormat) {
  const LocalTime now = Ports().clock->Now();
  const ComposeContext context =
      MakeComposeContext(Settings, Language, *Ports().files, CalendarDate::FromYmd(now.year, now.month, now.day),
                         Files.TodayEntries, shortFormat);
  return qv::ComposeList(context, list, pane, title, period);
}

void ReminderCore::CommitDoneMarks() { qv::CommitDoneMarks(Files.TodayEntries, *Ports().files); }

}  // namespace qv
