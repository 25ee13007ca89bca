// The import dialog's Win32 half: it shows the session's rows, targets, counts and refusals and
// hands the check boxes back; everything else is the session's.
#include "windows/import/win32/ImportDialog.h"

#include <commctrl.h>
#include <shlobj.h>

#include "engine/ReminderCore.h"
#include "platform/win32/Win32FileDialog.h"
#include "platform/win32/Win32LateBound.h"
#include "platform/win32/Win32Window.h"
#include "resources/ResourceIds.h"
#include "windows/import/ImportSession.h"

namespace qv {
namespace {

// An explorer-style dialog with several files gives the folder, then each name, each ended by
// a zero, and one more zero; one file comes as its whole path.
std::vector<std::string> ChosenFiles(const std::vector<char>& names) {
  std::vector<std::string> parts;
  // Each step skips a name and its zero, and an empty name ends the list. For "C:\In", "a.vcf" and
  // "b.ics", at goes 0, 6, 12, 18; the zero at 18 stops the loop, and the result is C:\In\a.vcf
  // and C:\In\b.ics.
  for (size_t at = 0; at < names.size() && names[at] != '\0';) {
    const std::string part(&names[at]);
    parts.push_back(part);
    at += part.size() + 1;
  }
  if (parts.size() <= 1) return parts;
  std::vector<std::string> files;
  std::string folder = parts.front();
  // A drive's root already ends in a backslash and must not get a second one.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  for (size_t k = 1; k < parts.size(); ++k) files.push_back(folder + parts[k]);
  return files;
}

std::vector<std::string> AskForSources(HWND owner, const ImportTexts& texts) {
  // The buffer starts zeroed, so the dialog opens with no file name filled in.
  std::vector<char> names(32768, '\0');
  // OFN_EXPLORER goes with OFN_ALLOWMULTISELECT here: without it the names would be separated by
  // spaces, and ChosenFiles could not split them.
  OpenFileDialog dialog(
      owner, texts.filter, names.data(), static_cast<DWORD>(names.size()),
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ALLOWMULTISELECT);
  dialog.Settings().lpstrTitle = texts.title.c_str();
  if (!dialog.Run()) return {};
  return ChosenFiles(names);
}

std::string DocumentsFolder() {
  char path[MAX_PATH] = {};
  // Neither result ends in a backslash, since ImportSession adds its own; the fallback puts new
  // files under C:\QUILLET! vespera.
  if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, path) != S_OK) return "C:";
  return path;
}

// Owns the session for one run of the dialog. It keeps only a reference to the texts, so they must
// outlive it, and the core's file port must be set because the constructor dereferences it.
class ImportDialog final : public DialogTarget {
 public:
  ImportDialog(ReminderCore& core, const ImportTexts& texts)
      : session_(core, *core.Ports().files, DocumentsFolder()), texts_(texts) {}

  ImportSession& Session() { return session_; }

  bool Run(HINSTANCE instance, HWND owner) {
    // The list view class has to be registered before the dialog is created, or a template that
    // holds such a control fails to open.
    late::InitCommonControlsEx(ICC_LISTVIEW_CLASSES);
    // The pointer is converted to DialogTarget* before it becomes an LPARAM, so what travels is
    // the base's address. A dialog that cannot be created returns 0 or -1, which counts as a
    // cancel here.
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_IMPORT), owner, TargetDialogProc,
                           reinterpret_cast<LPARAM>(static_cast<DialogTarget*>(this))) == IDOK;
  }

 private:
  INT_PTR InitDialog(HWND hwnd) override {
    SetWindowTextA(hwnd, texts_.title.c_str());
    HWND list = GetDlgItem(hwnd, IDC_IMPORT_LINES);
    // The check box style is set before the rows go in, because the state images used below belong
    // to it.
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT area{};
    GetClientRect(list, &area);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    // Room is left for the vertical scroll bar, so a long list does not need a horizontal one as
    // well: a client width of 400 with a bar of 17 gives a column of 383.
    column.cx = area.right - area.left - GetSystemMetrics(SM_CXVSCROLL);
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    const std::vector<ImportSession::Row>& rows = session_.Rows();
    for (size_t k = 0; k < rows.size(); ++k) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      // Item k stands for row k, and a change notice later leads back to the row by this index.
      item.iItem = static_cast<int>(k);
      item.pszText = const_cast<char*>(rows[k].shown.c_str());
      SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      item.stateMask = LVIS_STATEIMAGEMASK;
      // State image 2 is the ticked box and 1 the empty one. The box is ticked after the
      // insertion, to match rows that start checked.
      item.state = INDEXTOSTATEIMAGEMASK(2);
      SendMessageA(list, LVM_SETITEMSTATE, k, reinterpret_cast<LPARAM>(&item));
    }
    // Inserting and ticking the rows sends LVN_ITEMCHANGED too; those notices are ignored until
    // this point.
    ready_ = true;
    SetDlgItemTextA(hwnd, IDC_IMPORT_DATES_LABEL, texts_.datesTarget.c_str());
    SetDlgItemTextA(hwnd, IDC_IMPORT_EVENTS_LABEL, texts_.eventsTarget.c_str());
    for (const auto& [kind, control] : {std::pair{ImportTarget::Dates, IDC_IMPORT_DATES_TARGET},
                                        std::pair{ImportTarget::Events, IDC_IMPORT_EVENTS_TARGET}}) {
      std::string text = session_.Target(kind);
      if (session_.TargetIsNew(kind)) text += " " + texts_.newFile;
      SetDlgItemTextA(hwnd, control, text.c_str());
    }
    SetDlgItemTextA(hwnd, IDC_IMPORT_NOTE, texts_.retireNote.c_str());
    if (!texts_.ok.empty()) SetDlgItemTextA(hwnd, IDOK, texts_.ok.c_str());
    if (!texts_.cancel.empty()) SetDlgItemTextA(hwnd, IDCANCEL, texts_.cancel.c_str());
    SetDlgItemTextA(hwnd, IDC_IMPORT_REFUSED_LABEL, texts_.refusedTitle.c_str());
    for (const std::string& refusal : session_.RefusalTexts(texts_)) {
      SendDlgItemMessageA(hwnd, IDC_IMPORT_REFUSED, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(refusal.c_str()));
    }
    ShowCounts(hwnd);
    return TRUE;
  }

  INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (ready_ && header->idFrom == IDC_IMPORT_LINES && header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (change->uChanged & LVIF_STATE) {
          session_.SetChecked(static_cast<size_t>(change->iItem),
                              ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2);
          ShowCounts(hwnd);
        }
      }
      return FALSE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
      ForgetDialogTarget(hwnd);
      // The button's id becomes the result of DialogBoxParamA, which Run compares with IDOK. Esc
      // and the close box arrive as IDCANCEL as well.
      EndDialog(hwnd, LOWORD(wParam));
      return TRUE;
    }
    return FALSE;
  }

  void ShowCounts(HWND hwnd) { SetDlgItemTextA(hwnd, IDC_IMPORT_COUNTS, session_.CountsText(texts_).c_str()); }

  ImportSession session_;
  const ImportTexts& texts_;
  bool ready_ = false;  // the rows are in: a change now is the user's
};

}  // namespace

bool RunImportDialog(HINSTANCE instance, HWND owner, ReminderCore& core, std::vector<std::string> sources) {
  // The texts are loaded first because the file dialog already needs its title and filter, and
  // they stay alive here for as long as the import dialog refers to them.
  const ImportTexts texts = LoadImportTexts(core);
  if (sources.empty()) sources = AskForSources(owner, texts);
  if (sources.empty()) return false;
  ImportDialog dialog(core, texts);
  // Read comes before Run, since InitDialog fills the list from the rows just once.
  dialog.Session().Read(sources);
  if (!dialog.Run(instance, owner)) return false;
  dialog.Session().Commit();
  return true;
}

}  // namespace qv
