// The skin chooser on the system's file-open dialog: an explorer-style dialog for skin
// archives with a child template below its controls that previews the archive under the cursor.
#include "windows/chooser/win32/SkinChooser.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <vector>

#include "engine/ReminderCore.h"
#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32FileDialog.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32LateBound.h"
#include "platform/win32/Win32SkinGdi.h"
#include "platform/win32/Win32Window.h"
#include "resources/ResourceIds.h"
#include "windows/chooser/ChooserSelection.h"
#include "windows/chooser/SkinChooserTexts.h"
#include "windows/chooser/SkinPreview.h"

namespace qv {

namespace {

// The path buffer of the dialog; an explorer-style ANSI dialog gives no path longer than this.
constexpr std::size_t kPathBuffer = 1024;

// The text of the item selected in the dialog's file list (the list view inside its shell view,
// control lst2); empty when nothing is selected.
std::string SelectedListItem(HWND dialog) {
  HWND view = GetDlgItem(dialog, lst2);
  HWND list = view ? FindWindowExA(view, nullptr, WC_LISTVIEWA, nullptr) : nullptr;
  if (!list) return std::string();
  const LRESULT item = SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  if (item < 0) return std::string();
  std::vector<char> text(kPathBuffer, '\0');
  LVITEMA request{};
  request.iSubItem = 0;
  request.pszText = text.data();
  request.cchTextMax = static_cast<int>(text.size());
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&request));
  text.back() = '\0';
  return std::string(text.data());
}

// One run of the dialog. Owns the preview (and with it the preview folder) and the two
// preview bitmaps; the panel's messages reach it through TargetFileDialogHook.
class ChooserDialog final : public DialogTarget {
 public:
  explicit ChooserDialog(ReminderCore& core)
      : preview_(*core.Ports().files), texts_(LoadSkinChooserTexts(core.Language, *core.Ports().strings)) {}
  ~ChooserDialog() override { DropPictures(); }
  ChooserDialog(const ChooserDialog&) = delete;
  ChooserDialog& operator=(const ChooserDialog&) = delete;

  std::optional<std::string> Run(HINSTANCE instance, HWND owner, const std::string& current);

 private:
  INT_PTR InitDialog(HWND panel) override;
  INT_PTR HandleDialogMessage(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnSelectionChange(HWND panel);
  void Draw(const DRAWITEMSTRUCT& item) const;
  bool MakePictures(HWND panel);
  void DropPictures();

  SkinPreview preview_;
  SkinChooserTexts texts_;
  HBITMAP main_ = nullptr;
  HBITMAP about_ = nullptr;
};

std::optional<std::string> ChooserDialog::Run(HINSTANCE instance, HWND owner, const std::string& current) {
  // Starting with the current skin's full path opens the dialog in its folder.
  std::vector<char> file(kPathBuffer, '\0');
  const std::string initial = InitialFileName(current, kPathBuffer);
  initial.copy(file.data(), initial.size());
  OpenFileDialog dialog(owner, texts_.filter, file.data(), static_cast<DWORD>(file.size()),
                        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                            OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
  OPENFILENAMEA& ofn = dialog.Settings();
  ofn.hInstance = instance;
  ofn.lpstrTitle = texts_.title.c_str();
  ofn.lpfnHook = TargetFileDialogHook;
  ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_CHOOSER_PANEL);
  ofn.lCustData = reinterpret_cast<LPARAM>(static_cast<DialogTarget*>(this));

  bool chosen = dialog.Run();
  if (!chosen && late::CommDlgExtendedError() == FNERR_INVALIDFILENAME && file[0] != '\0') {
    // A current skin path that no longer names a valid place: the dialog refuses to open on
    // it at all, so it opens without a starting name instead.
    file.assign(kPathBuffer, '\0');
    chosen = dialog.Run();
  }
  if (!chosen) return std::nullopt;
  file.back() = '\0';
  return std::string(file.data());
}

INT_PTR ChooserDialog::HandleDialogMessage(HWND panel, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(lParam)->code == CDN_SELCHANGE) OnSelectionChange(panel);
      return FALSE;
    case WM_DRAWITEM:
      Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR ChooserDialog::InitDialog(HWND panel) {
  SetDlgItemTextA(panel, IDC_CHOOSER_AUTHOR_LABEL, texts_.authorLabel.c_str());
  SetDlgItemTextA(panel, IDC_CHOOSER_SIZE_LABEL, texts_.sizeLabel.c_str());
  return TRUE;
}

void ChooserDialog::OnSelectionChange(HWND panel) {
  // The dialog's own window (the panel's parent) answers for the selected item's full path.
  std::vector<char> path(kPathBuffer, '\0');
  const LRESULT length =
      SendMessageA(GetParent(panel), CDM_GETFILEPATH, path.size(), reinterpret_cast<LPARAM>(path.data()));
  path.back() = '\0';
  // A selected folder leaves the reported path on the last file: only a selected file is
  // previewed; anything else is built as no file, which clears the last preview folder too.
  const bool file = length > 0 && static_cast<std::size_t>(length) <= path.size() &&
                    SelectionIsFile(SelectedListItem(GetParent(panel)), path.data());
  const bool built = preview_.Build(file ? std::string(path.data()) : std::string()) && MakePictures(panel);
  if (built) {
    SetDlgItemTextA(panel, IDC_CHOOSER_AUTHOR, preview_.Author().c_str());
    SetDlgItemTextA(panel, IDC_CHOOSER_SIZE, preview_.SizeText().c_str());
  } else {
    DropPictures();
    SetDlgItemTextA(panel, IDC_CHOOSER_AUTHOR, "");
    SetDlgItemTextA(panel, IDC_CHOOSER_SIZE, "");
  }
  InvalidateRect(GetDlgItem(panel, IDC_CHOOSER_MAIN_PREVIEW), nullptr, TRUE);
  InvalidateRect(GetDlgItem(panel, IDC_CHOOSER_ABOUT_PREVIEW), nullptr, TRUE);
}

bool ChooserDialog::MakePictures(HWND panel) {
  HDC dc = GetDC(panel);
  HBITMAP main = MakeSkinBitmap(dc, preview_.MainPicture());
  HBITMAP about = MakeSkinBitmap(dc, preview_.AboutPicture());
  ReleaseDC(panel, dc);
  if (!main || !about) {
    if (main) GdiGone(DeleteObject(main));
    if (about) GdiGone(DeleteObject(about));
    return false;
  }
  DropPictures();
  main_ = main;
  about_ = about;
  return true;
}

void ChooserDialog::DropPictures() {
  if (main_) GdiGone(DeleteObject(main_));
  if (about_) GdiGone(DeleteObject(about_));
  main_ = about_ = nullptr;
}

void ChooserDialog::Draw(const DRAWITEMSTRUCT& item) const {
  HBITMAP picture = item.CtlID == IDC_CHOOSER_MAIN_PREVIEW    ? main_
                    : item.CtlID == IDC_CHOOSER_ABOUT_PREVIEW ? about_
                                                              : nullptr;
  const RECT& area = item.rcItem;
  if (!picture) {
    // Nothing to show: the box takes the panel's face, so no earlier preview stays behind.
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  BITMAP size{};
  GetObjectA(picture, sizeof size, &size);
  HDC source = GdiMade(CreateCompatibleDC(item.hDC));
  {
    SelectedObject in(source, picture);
    // The whole picture, the state strip of a main picture included, squeezed into the box.
    SetStretchBltMode(item.hDC, HALFTONE);
    SetBrushOrgEx(item.hDC, 0, 0, nullptr);
    StretchBlt(item.hDC, 0, 0, area.right, area.bottom, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
  }
  GdiGone(DeleteDC(source));
}

}  // namespace

std::optional<std::string> RunSkinChooser(HINSTANCE instance, HWND owner, ReminderCore& core,
                                          const std::string& current) {
  if (!core.Ports().files) return std::nullopt;
  ChooserDialog dialog(core);
  return dialog.Run(instance, owner, current);
}

}  // namespace qv
