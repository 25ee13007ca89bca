// The controls read into the state on every change, the view worked out from the state and
// shown; OK is enabled only while the view says the entry can be saved.
#include "windows/entry/win32/EntryDialog.h"

#include <string>

#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "platform/win32/Win32Window.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "text/LeadingNumber.h"

namespace qv {
namespace {

// Shows the entry dialog and keeps a state in step with its controls. InitDialog fills the
// controls from the state; after that each change notice leads to Update, which reads them all
// back, has ViewOf judge the result and shows it. RunEntryDialog works on a copy of the caller's
// state and hands it back only on OK. Two flags hold Update off: ready_ until the controls are
// filled, and updating_ while Update itself changes the month box.
constexpr int kLabels[] = {IDC_ENTRY_TEXT_LABEL,   IDC_ENTRY_KIND_LABEL,   IDC_ENTRY_DAY_LABEL,
                           IDC_ENTRY_MONTH_LABEL,  IDC_ENTRY_YEAR_LABEL,   IDC_ENTRY_WEEKDAY_LABEL,
                           IDC_ENTRY_WEEK_LABEL,   IDC_ENTRY_EASTER_LABEL, IDC_ENTRY_OFFSET_LABEL,
                           IDC_ENTRY_TARGET_LABEL, IDC_ENTRY_LINE_LABEL,   IDC_ENTRY_TODAY_LABEL,
                           IDC_ENTRY_NEXT_LABEL};

// A count of 0 stands for an empty control as well as a failed call, and both give an empty
// string.
std::string ControlText(HWND dialog, int id) {
  char buffer[1024];
  const int n = GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return std::string(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

// Gives -1 (CB_ERR) when nothing is selected.
int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

// Adds the first count pieces of the list. The callers treat an item's position as its value, so
// the pieces must stand in the order of the values they represent. A selected of -1 leaves the box
// without a selection.
void Fill(HWND dialog, int id, const std::string& list, int count, int selected) {
  for (int k = 0; k < count; ++k) {
    const std::string piece = ListPiece(list, k);
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(piece.c_str()));
  }
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Zero shows as an empty box, as it means no year or every month.
void SetNumber(HWND dialog, int id, int n) { SetDlgItemTextA(dialog, id, n != 0 ? std::to_string(n).c_str() : ""); }

class EntryDialog final : public DialogTarget {
 public:
  EntryDialog(const ReminderCore& core, EntryDialogState& state) : core_(core), state_(state) {
    // Today is read once, so the preview keeps to the same day while the dialog is open, even past
    // midnight.
    const LocalTime now = core.Ports().clock->Now();
    today_ = CalendarDate::FromYmd(now.year, now.month, now.day);
  }

  INT_PTR InitDialog(HWND hwnd) override {
    dialog_ = hwnd;
    const auto text = [&](int id) { return core_.LanguageText(id); };
    SetWindowTextA(hwnd, text(state_.changing ? kStringEntryDialogChange : kStringEntryDialogAdd).c_str());
    const std::string labels = text(kStringEntryLabels);
    // Pieces are matched to controls by position, so kLabels and the label text must keep the same
    // order.
    for (size_t k = 0; k < std::size(kLabels); ++k) {
      SetDlgItemTextA(hwnd, kLabels[k], ListPiece(labels, static_cast<int>(k)).c_str());
    }
    SetDlgItemTextA(hwnd, IDCANCEL, text(kStringEntryCancel).c_str());
    const EntryFields& f = state_.fields;
    // The kind's enum value is used as the list position, and Update casts the position back, so
    // the kinds text must follow the order of EntryKind.
    Fill(hwnd, IDC_ENTRY_KIND, text(kStringEntryKinds), kEntryKindCount, static_cast<int>(f.kind));
    std::string weekdays;
    // The bar after the last name makes an empty eighth piece, which Fill does not reach with a
    // count of 7.
    for (const std::string& name : core_.Language.Words.WeekdayParseNames) weekdays += name + "|";
    Fill(hwnd, IDC_ENTRY_WEEKDAY, weekdays, 7, f.weekday >= 1 ? f.weekday - 1 : 0);
    Fill(hwnd, IDC_ENTRY_WEEK, text(kStringEntryWeeks), 5, f.week >= 1 ? f.week - 1 : 0);
    Fill(hwnd, IDC_ENTRY_EASTER, text(kStringEntryEasters), 2, f.easter == EasterKind::Western ? 1 : 0);
    std::string targets;
    for (const EntryTarget& t : state_.targets) targets += t.path + "|";
    Fill(hwnd, IDC_ENTRY_TARGET, targets, static_cast<int>(state_.targets.size()), state_.target);
    SetDlgItemTextA(hwnd, IDC_ENTRY_TEXT, f.text.c_str());
    SetNumber(hwnd, IDC_ENTRY_DAY, f.day);
    SetNumber(hwnd, IDC_ENTRY_MONTH, f.month);
    SetNumber(hwnd, IDC_ENTRY_YEAR, f.year);
    // Written directly and not through SetNumber, because an offset of 0 is a real value: Easter
    // Sunday itself.
    SetDlgItemTextA(hwnd, IDC_ENTRY_OFFSET, std::to_string(f.easterOffset).c_str());
    // Setting an edit box's text sends EN_CHANGE, which calls Update. Had it run earlier, it would
    // have read boxes not yet filled into the state that f refers to, losing the values still to
    // be shown.
    ready_ = true;
    Update();
    SetFocus(GetDlgItem(hwnd, IDC_ENTRY_TEXT));
    return FALSE;  // the focus is set
  }

  INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM) override {
    if (message != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDOK || id == IDCANCEL) {
      // The controls are read once more on OK, so the state is current when the dialog closes; if
      // the entry cannot be saved, the dialog stays open.
      if (id == IDOK && !Update()) return TRUE;
      ForgetDialogTarget(hwnd);
      EndDialog(hwnd, id);
      return TRUE;
    }
    if (code == EN_CHANGE || code == CBN_SELCHANGE) {
      // Set before Update, which reads the target box only when this flag is on. Selecting a
      // target with CB_SETCURSEL sends no CBN_SELCHANGE, so only the user's own choice gets here.
      if (id == IDC_ENTRY_TARGET) state_.targetChosen = true;
      Update();
    }
    return FALSE;
  }

 private:
  // The controls into the state, the view out of it; whether the entry can be saved.
  bool Update() {
    if (!ready_ || updating_) return false;
    EntryFields& f = state_.fields;
    const int kind = Selected(dialog_, IDC_ENTRY_KIND);
    if (kind >= 0 && kind < kEntryKindCount && static_cast<EntryKind>(kind) != f.kind) {
      // The month is fetched before ChangeKind, which may clear it. The box must then be
      // rewritten, because every field is read again below: going from yearly in March to weekly
      // would otherwise bring the 3 back.
      f.month = LeadingNumber(ControlText(dialog_, IDC_ENTRY_MONTH));
      ChangeKind(state_, static_cast<EntryKind>(kind));
      SendDlgItemMessageA(dialog_, IDC_ENTRY_TARGET, CB_SETCURSEL, static_cast<WPARAM>(state_.target), 0);
      updating_ = true;  // the month box's own change notice comes back here
      SetNumber(dialog_, IDC_ENTRY_MONTH, f.month);
      updating_ = false;
    }
    if (state_.targetChosen) state_.target = Selected(dialog_, IDC_ENTRY_TARGET);
    f.text = ControlText(dialog_, IDC_ENTRY_TEXT);
    f.day = LeadingNumber(ControlText(dialog_, IDC_ENTRY_DAY));
    f.month = LeadingNumber(ControlText(dialog_, IDC_ENTRY_MONTH));
    f.year = LeadingNumber(ControlText(dialog_, IDC_ENTRY_YEAR));
    // With no selection this is -1 + 1 = 0, which CheckEntry refuses for the kinds that need a
    // weekday. The week works the same way.
    f.weekday = Selected(dialog_, IDC_ENTRY_WEEKDAY) + 1;
    f.week = Selected(dialog_, IDC_ENTRY_WEEK) + 1;
    f.easter = Selected(dialog_, IDC_ENTRY_EASTER) == 1 ? EasterKind::Western : EasterKind::Orthodox;
    f.easterOffset = LeadingNumber(ControlText(dialog_, IDC_ENTRY_OFFSET));
    EnableFields();
    const EntryDialogView view = ViewOf(state_, core_.Settings, core_.Language, *core_.Ports().strings, today_);
    SetDlgItemTextA(dialog_, IDC_ENTRY_LINE, view.line.c_str());
    SetDlgItemTextA(dialog_, IDC_ENTRY_TODAY, view.today.c_str());
    SetDlgItemTextA(dialog_, IDC_ENTRY_NEXT, view.onNext.c_str());
    SetDlgItemTextA(dialog_, IDC_ENTRY_NOTE, view.note.c_str());
    EnableWindow(GetDlgItem(dialog_, IDOK), view.canSave);
    return view.canSave;
  }

  // Only the fields the kind reads take input.
  void EnableFields() {
    // A disabled control keeps its content and Update still reads it, so a year typed for a yearly
    // entry is there again after a switch to weekly and back.
    const EntryKind k = state_.fields.kind;
    const bool dated = k == EntryKind::PlannedEvent || k == EntryKind::Yearly;
    const bool weekday = k == EntryKind::Weekly || k == EntryKind::RankedWeekday || k == EntryKind::DayAndWeekday;
    const std::pair<int, bool> fields[] = {
        {IDC_ENTRY_DAY, dated || k == EntryKind::Monthly || k == EntryKind::DayAndWeekday},
        {IDC_ENTRY_MONTH, dated || weekday},
        {IDC_ENTRY_YEAR, dated},
        {IDC_ENTRY_WEEKDAY, weekday},
        {IDC_ENTRY_WEEK, k == EntryKind::RankedWeekday},
        {IDC_ENTRY_EASTER, k == EntryKind::Easter},
        {IDC_ENTRY_OFFSET, k == EntryKind::Easter},
    };
    for (const auto& [id, on] : fields) EnableWindow(GetDlgItem(dialog_, id), on);
  }

  const ReminderCore& core_;
  // Refers to the working copy in RunEntryDialog, which outlives this object.
  EntryDialogState& state_;
  CalendarDate today_;
  HWND dialog_ = nullptr;
  bool ready_ = false;
  bool updating_ = false;
};

}  // namespace

bool RunEntryDialog(HINSTANCE instance, HWND owner, const ReminderCore& core, EntryDialogState& state) {
  EntryDialogState working = state;
  EntryDialog dialog(core, working);
  // The pointer is converted to DialogTarget* before it becomes an integer, so that it can be
  // turned back into that same base type.
  const INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_ENTRY), owner, TargetDialogProc,
                                         reinterpret_cast<LPARAM>(static_cast<DialogTarget*>(&dialog)));
  // Cancel and a dialog that could not be created both end here, with the caller's state
  // unchanged.
  if (result != IDOK) return false;
  state = working;
  return true;
}

}  // namespace qv
