// A file-list page of the settings dialog: the list view of files and descriptions, the add,
// remove and open buttons. The working copy and its rules live in FileListModel.
#include "windows/settings/win32/FileListPage.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string_view>
#include <utility>
#include <vector>

#include "engine/ReminderCore.h"
#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32FileDialog.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32LateBound.h"
#include "platform/win32/Win32ShellOpen.h"
#include "resources/ResourceIds.h"

namespace qv {
namespace {

// The page edits a list of files through three buttons and keeps the list view as a mere display
// of model_. Adding and removing change the model first, then Fill throws the rows away and
// rebuilds them from it. Row numbers in the view are used directly as positions in the model, so
// the two must never be left out of step. The core's own list is not touched until Commit, which
// is why dropping the page without it discards the edits.
constexpr int kTemplate = IDD_PAGE_FILE_LIST;
constexpr int kList = IDC_FILE_LIST;
constexpr int kAddButton = IDC_FILE_ADD;
constexpr int kRemoveButton = IDC_FILE_REMOVE;
constexpr int kOpenButton = IDC_FILE_OPEN;
constexpr int kAddIcon = IDI_ADD;
constexpr int kRemoveIcon = IDI_REMOVE;
constexpr int kOpenIcon = IDI_FOLDER;
constexpr int kColumnWidth = 90;

// The open-file dialog writes every chosen name into one buffer and fails when it is too
// small; this holds some thousand full paths.
constexpr size_t kSelectionBufferSize = 256 * 1024;

// Aphorisms leaves the switch for the final return, so the function yields a model whatever value
// comes in.
FileListModel ModelFor(ReminderCore& core, FileListTarget target) {
  switch (target) {
    case FileListTarget::Dates:
      return FileListModel(core.Files.DatesFiles);
    case FileListTarget::Events:
      return FileListModel(core.Files.EventsFiles);
    case FileListTarget::Aphorisms:
      break;
  }
  return FileListModel(core.Files.AphorismFiles);
}

// The index serves as both column position and subitem number: 0 shows an item's own text, 1 the
// path that Fill sets separately.
void InsertColumn(HWND list, int index, const std::string& title) {
  LVCOLUMNA column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = kColumnWidth;
  column.pszText = const_cast<char*>(title.c_str());
  column.iSubItem = index;
  SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

}  // namespace

// No window is made here. The model exists from construction on, so Commit works even for a page
// whose window could not be created.
FileListPage::FileListPage(HINSTANCE instance, ReminderCore& core, FileListTarget target, std::string descriptionTitle,
                           std::string pathTitle, std::string filter)
    : instance_(instance),
      core_(core),
      target_(target),
      descriptionTitle_(std::move(descriptionTitle)),
      pathTitle_(std::move(pathTitle)),
      filter_(std::move(filter)),
      model_(ModelFor(core, target)),
      // The buttons are 18x14 dialog units: the small picture of each icon fits them.
      addIcon_(UserMade(LoadSmallIcon(instance, kAddIcon))),
      removeIcon_(UserMade(LoadSmallIcon(instance, kRemoveIcon))),
      openIcon_(UserMade(LoadSmallIcon(instance, kOpenIcon))) {}

FileListPage::~FileListPage() {
  // The window goes first: its buttons show the icons.
  if (hwnd_) DestroyWindow(hwnd_);
  for (HICON icon : {addIcon_, removeIcon_, openIcon_}) {
    if (icon) UserGone(DestroyIcon(icon));
  }
}

// The result of CreateDialogParamA is not needed: InitDialog stores the handle while that call
// runs, so hwnd_ is still null if no window came about. A second call returns the existing window.
HWND FileListPage::Create(HWND dialog) {
  if (hwnd_) return hwnd_;
  late::InitCommonControlsEx(ICC_LISTVIEW_CLASSES);
  // The template is not visible: the dialog shows the page when its tab is chosen.
  CreateDialogParamA(instance_, MAKEINTRESOURCEA(kTemplate), dialog, TargetDialogProc,
                     reinterpret_cast<LPARAM>(static_cast<DialogTarget*>(this)));
  return hwnd_;
}

void FileListPage::Commit() { model_.Commit(); }

INT_PTR FileListPage::InitDialog(HWND hwnd) {
  // OnInitDialog and Fill look up their controls through hwnd_, so it must be set first.
  hwnd_ = hwnd;
  OnInitDialog();
  return FALSE;  // the page takes no focus from the dialog that hosts it
}

INT_PTR FileListPage::HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      switch (LOWORD(wParam)) {
        case kAddButton:
          AddFiles();
          return TRUE;
        case kRemoveButton:
          RemoveSelected();
          return TRUE;
        case kOpenButton:
          OpenSelected();
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      // The hosting dialog destroys its child pages when it closes, while this object lives on.
      // Clearing hwnd_ keeps the destructor from destroying a dead handle.
      ForgetDialogTarget(hwnd);
      hwnd_ = nullptr;
      return FALSE;
  }
  return FALSE;
}

void FileListPage::OnInitDialog() {
  const std::pair<int, HICON> buttons[] = {
      {kAddButton, addIcon_}, {kRemoveButton, removeIcon_}, {kOpenButton, openIcon_}};
  for (const auto& [id, icon] : buttons) {
    if (icon) SendDlgItemMessageA(hwnd_, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  HWND list = GetDlgItem(hwnd_, kList);
  InsertColumn(list, 0, descriptionTitle_);
  InsertColumn(list, 1, pathTitle_);
  const LPARAM style = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
  // The first style is the mask, so the view's other extended styles stay as they are.
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, style, style);
  Fill();
}

// Rebuilding also drops the selection. Redrawing is off meanwhile to avoid flicker, and must be
// turned on again before the final repaint.
void FileListPage::Fill() {
  HWND list = GetDlgItem(hwnd_, kList);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  std::vector<FileListRow> rows = model_.Rows(core_.Ports().files, core_.Language.Words.DescriptionMarker);
  for (size_t i = 0; i < rows.size(); ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<char*>(rows[i].description.c_str());
    LRESULT row = SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (row < 0) continue;
    // Inserting fills only the first column; the path goes in by a second message to the row
    // number the view returned.
    item.iSubItem = 1;
    item.pszText = const_cast<char*>(rows[i].path.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void FileListPage::AddFiles() {
  std::vector<char> selection(kSelectionBufferSize, '\0');  // no initial name
  // The size passed is one less than the buffer's 262144 bytes, so the last byte stays zero.
  OpenFileDialog dialog(hwnd_, filter_, selection.data(), static_cast<DWORD>(selection.size() - 1),
                        OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  if (!dialog.Run()) return;  // cancelled, or nothing could be chosen
  // Several chosen names are separated by zero bytes, so the whole buffer is handed over, not a C
  // string that would end at the first.
  std::vector<std::string> chosen = ParseFileSelection(std::string_view(selection.data(), selection.size()));
  if (chosen.empty()) return;
  model_.Append(chosen);
  Fill();
}

void FileListPage::RemoveSelected() {
  HWND list = GetDlgItem(hwnd_, kList);
  std::vector<size_t> selected;
  // Each search starts after the row last found, and -1 starts before the first. With rows 1 and 3
  // selected, row goes -1, 1, 3, -1 and selected becomes {1, 3}. All are gathered before Remove,
  // since removing shifts later positions.
  for (LRESULT row = -1; (row = SendMessageA(list, LVM_GETNEXTITEM, row, LVNI_SELECTED)) != -1;) {
    selected.push_back(static_cast<size_t>(row));
  }
  if (selected.empty()) return;
  model_.Remove(std::move(selected));
  Fill();
}

// Only the first selected row is opened: with rows 2 and 5 selected, row 2.
void FileListPage::OpenSelected() {
  LRESULT row = SendDlgItemMessageA(hwnd_, kList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  if (row < 0 || static_cast<size_t>(row) >= model_.Paths().size()) return;
  OpenWithShell(model_.Paths()[static_cast<size_t>(row)]);
}

}  // namespace qv
