// The dialog's view is worked out from its state alone on every change of a field, so that what
// it shows is always what OK writes.
#include "windows/entry/EntryDialogModel.h"

#include <cstdio>

#include "resources/StringIds.h"
#include "windows/entry/EntryPreview.h"

namespace qv {
namespace {

// Builds the state of a new entry, adjusts it when its kind changes, and works out what to show
// for it. ViewOf runs a fixed chain: the fields are checked, made into a line, and that line is
// previewed. A refusal at either check returns early with a note and canSave still false. Nothing
// is kept between calls, so a caller gets a fresh view by passing the changed state again.
std::string FirstLine(const std::string& paneText) { return paneText.substr(0, paneText.find("\r\n")); }

std::string DateText(CalendarDate d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.Day(), d.Month(), d.Year());
  return text;
}

}  // namespace

std::string ListPiece(const std::string& list, int k) {
  size_t start = 0;
  for (int i = 0; i < k; ++i) {
    start = list.find('|', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  // For the last piece find gives npos, and npos - start is still at least the length left, so
  // substr takes the rest: "a|b|c" with k = 2 starts at 4 and gives "c".
  return list.substr(start, list.find('|', start) - start);
}

EntryDialogState NewEntryState(const FileLists& lists, CalendarDate day) {
  EntryDialogState state;
  state.fields.kind = EntryKind::Yearly;
  if (day.IsValid()) {
    state.fields.day = day.Day();
    state.fields.month = day.Month();
    state.fields.weekday = day.Weekday();
  }
  state.targets = EntryTargets(lists);
  state.target = DefaultTarget(state.targets, state.fields.kind);
  return state;
}

void ChangeKind(EntryDialogState& state, EntryKind kind) {
  // A day's month stays with the dated kinds; a weekday rule starts on every month.
  const auto dated = [](EntryKind k) { return k == EntryKind::PlannedEvent || k == EntryKind::Yearly; };
  // Compares the old kind with the new one, so it must run before the kind is assigned. Yearly to
  // Weekly clears the month; Yearly to PlannedEvent keeps it.
  if (dated(state.fields.kind) && !dated(kind)) state.fields.month = 0;
  state.fields.kind = kind;
  if (!state.targetChosen) state.target = DefaultTarget(state.targets, kind);
}

EntryDialogView ViewOf(const EntryDialogState& state, const Settings& settings, const LanguageState& language,
                       const StringSource& strings, CalendarDate today) {
  EntryDialogView view;
  const auto text = [&](int id) { return LanguageText(language, strings, id); };
  const EntryProblem problem = CheckEntry(state.fields, language.Words);
  if (problem != EntryProblem::None) {
    view.note = text(EntryProblemText(problem));
    return view;
  }
  view.line = EntryLine(state.fields, language.Words);
  const EntryPreview preview = PreviewEntry(view.line, settings, language, today);
  // The line is already in the view here, so a well-formed entry with no day found is shown beside
  // its refusal.
  if (!preview.next.IsValid()) {
    view.note = text(kStringEntryNeverShown);
    return view;
  }
  view.today = preview.today.empty() ? text(kStringEntryNotShownToday) : FirstLine(preview.today);
  view.onNext = DateText(preview.next) + ": " + FirstLine(preview.onNext);
  if (state.fields.kind == EntryKind::PlannedEvent) view.note = text(kStringEntryEventRule);
  view.canSave = true;
  return view;
}

}  // namespace qv
