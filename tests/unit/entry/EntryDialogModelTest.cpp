// What the entry dialog shows while the user types: the line, the preview, the refusal.
#include <gtest/gtest.h>

#include "resources/BuiltinStrings.h"
#include "resources/StringIds.h"
#include "tests/support/TestText.h"
#include "windows/entry/EntryDialogModel.h"

namespace qv {
namespace {

using test::Show;
using test::U;

DateFileEntry File(const std::string& path) {
  DateFileEntry f;
  f.path = path;
  return f;
}

TEST(EntryDialogModel, ADayOfTheCalendarFillsTheFieldsAndTheTargetFollowsTheKind) {
  FileLists lists;
  lists.DatesFiles = {File("C:\\d.txt")};
  lists.EventsFiles = {File("C:\\e.txt")};
  EntryDialogState state = NewEntryState(lists, CalendarDate::FromYmd(2001, 11, 13));
  EXPECT_EQ(state.fields.day, 13);
  EXPECT_EQ(state.fields.month, 11);
  // Weekdays count from Sunday as 1, so Tuesday gives 3.
  EXPECT_EQ(state.fields.weekday, 3);  // a Tuesday
  // The target is an index into targets, and a negative one means no file, so it is cast only
  // because both lists here hold a file.
  EXPECT_EQ(state.targets[static_cast<size_t>(state.target)].path, "C:\\d.txt");
  ChangeKind(state, EntryKind::PlannedEvent);
  EXPECT_EQ(state.targets[static_cast<size_t>(state.target)].path, "C:\\e.txt");
  EXPECT_EQ(state.fields.month, 11);
  // The change to a weekly entry clears the month, so it is tried on a copy and the planned event
  // in state keeps its November.
  EntryDialogState weekly = state;
  ChangeKind(weekly, EntryKind::Weekly);
  EXPECT_EQ(weekly.fields.month, 0) << "every Tuesday, not every Tuesday of November";
  state.target = 0;  // chosen by the user: kept
  // This flag is what holds the choice: without it, the return to a planned event would pick
  // C:\e.txt again, as it did above.
  state.targetChosen = true;
  ChangeKind(state, EntryKind::Monthly);
  ChangeKind(state, EntryKind::PlannedEvent);
  EXPECT_EQ(state.target, 0);
}

TEST(EntryDialogModel, TheViewShowsTheLineThePreviewAndTheRuleOrTheReason) {
  BuiltinStringSource strings;
  const LanguageState language = BuiltInLanguage(strings);
  const CalendarDate today = CalendarDate::FromYmd(2001, 11, 10);
  EntryDialogState state = NewEntryState(FileLists(), CalendarDate::FromYmd(2001, 11, 12));
  state.fields.text = U("Олег");
  EntryDialogView view = ViewOf(state, Settings(), language, strings, today);
  // No file is listed at all, yet the entry counts as fit to save: the view judges the fields, not
  // the target.
  EXPECT_TRUE(view.canSave);
  EXPECT_EQ(Show(view.line), "12.11 Олег");
  // Counted from today, 10 November: 12 - 10 = 2 days. The onNext line below is composed as if the
  // 12th had already come, so it says today instead.
  EXPECT_EQ(Show(view.today), "Через 2 дня (12.11) Олег");
  EXPECT_EQ(Show(view.onNext), "12.11.2001: +Сегодня Олег");
  EXPECT_TRUE(view.note.empty());

  state.fields.kind = EntryKind::PlannedEvent;
  state.fields.year = 2001;
  view = ViewOf(state, Settings(), language, strings, today);
  EXPECT_EQ(view.note, strings.Load(kStringEntryEventRule));

  // 31 February exists in no year, so the reason takes the place of the event rule in the note and
  // no line is offered.
  state.fields.day = 31;
  state.fields.month = 2;
  view = ViewOf(state, Settings(), language, strings, today);
  EXPECT_FALSE(view.canSave);
  EXPECT_TRUE(view.line.empty());
  EXPECT_EQ(view.note, strings.Load(kStringEntryNoSuchDay));

  // Fresh fields drop the year and weekday left by the earlier steps. 1 January is 20 + 31 + 1 =
  // 52 days after 10 November, farther than the default settings show.
  state.fields = EntryFields();
  state.fields.kind = EntryKind::Yearly;
  state.fields.day = 1;
  state.fields.month = 1;
  state.fields.text = U("Новый год");
  view = ViewOf(state, Settings(), language, strings, today);
  EXPECT_EQ(view.today, strings.Load(kStringEntryNotShownToday));
}

TEST(EntryDialogModel, ListPieces) {
  // Pieces count from 0, and an index past the last piece gives an empty string.
  EXPECT_EQ(ListPiece("a|bc|d", 1), "bc");
  EXPECT_EQ(ListPiece("a|bc|d", 2), "d");
  EXPECT_EQ(ListPiece("a|bc|d", 3), "");
}

}  // namespace
}  // namespace qv
