// The entry dialog's state and what it shows for it: the line as it will be stored, the pane's
// line today and on its next day, and either the reason the entry is refused or, for a planned
// event, what the files' rule makes of it.
#pragma once

#include <string>
#include <vector>

#include "engine/CalendarDate.h"
#include "engine/LanguageState.h"
#include "engine/Settings.h"
#include "windows/entry/EntryFiles.h"
#include "windows/entry/EntryForm.h"

namespace qv {

class StringSource;

struct EntryDialogState {
  EntryFields fields;
  std::vector<EntryTarget> targets;  // may be empty: the dialog then offers a new file
  int target = -1;
  bool targetChosen = false;  // by the user: a change of kind keeps it then
  bool changing = false;      // a Change of an existing line rather than an Add
};

struct EntryDialogView {
  std::string line;    // as stored; empty while the fields make none
  std::string today;   // the pane's line today, or the "not shown today" text
  std::string onNext;  // "12.11.2001: +Сегодня Иван"
  std::string note;    // the reason for a refusal, or a planned event's rule
  bool canSave = false;
};

// A fresh Add: the kind and the day given (a day of the calendar, or today), its target the
// kind's default.
EntryDialogState NewEntryState(const FileLists& lists, CalendarDate day);

// Its kind changed: the target follows the kind unless the user chose it, and a weekday or
// monthly rule made from a date starts on every month.
void ChangeKind(EntryDialogState& state, EntryKind kind);

EntryDialogView ViewOf(const EntryDialogState& state, const Settings& settings, const LanguageState& language,
                       const StringSource& strings, CalendarDate today);

// The piece k of a list text of the string table ("a|b|c"), as the dialog's combo boxes use them.
std::string ListPiece(const std::string& list, int k);

}  // namespace qv
