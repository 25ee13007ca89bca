// The skin chooser on the system's file-open dialog: an explorer-style dialog for skin
// archives with a child template below its controls that previews the archive under the cursor.
#include "windows/chooser/win32/SkinChooser.h"

#include <commdlg.h>

#include <vector>

#include "engine/ReminderCore.h"
#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32SkinGdi.h"
#include "windows/chooser/SkinChooserTexts.h"
#include "windows/chooser/SkinPreview.h"

namespace qv {

namespace {

// The path buffer of the dialog; an explorer-style ANSI dialog gives no path longer than this.
constexpr std::size_t kPathBuffer = 1024;

// One run of the dialog. Owns the preview (and with it the preview folder) and the two
// preview bitmaps; the panel's window keeps a pointer to it in DWLP_USER.
class ChooserDialog {
 public:
  explicit ChooserDialog(ReminderCore& core) : preview_(*core.Ports().files), texts_(LoadSkinChooserTexts(core)) {}
  ~ChooserDialog() { DropPictures(); }
  ChooserDialog(const ChooserDialog&) = delete;
  ChooserDialog& operator=(const ChooserDialog&) = delete;

  std::optional<std::string> Run(HINSTANCE instance, HWND owner, const std::string& current);

 private:
  static UINT_PTR CALLBACK Hook(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

  void OnInit(HWND panel);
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
  const std::string filter = DialogFilter(texts_.filter);

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = instance;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = texts_.title.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
  ofn.lpfnHook = &ChooserDialog::Hook;
  ofn.lpTemplateName = MAKEINTRESOURCEA(kChooserTemplate);
  ofn.lCustData = reinterpret_cast<LPARAM>(this);

  BOOL chosen = GetOpenFileNameA(&ofn);
  if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME && file[0] != '\0') {
    // A current skin path that no longer names a valid place: the dialog refuses to open on
    // it at all, so it opens without a starting name instead.
    file.assign(kPathBuffer, '\0');
    chosen = GetOpenFileNameA(&ofn);
  }
  if (!chosen) return std::nullopt;
  file.back() = '\0';
  return std::string(file.data());
}

UINT_PTR CALLBACK ChooserDialog::Hook(HWND panel, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<ChooserDialog*>(reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
    SetWindowLongPtrA(panel, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    self->OnInit(panel);
    return TRUE;
  }
  auto* self = reinterpret_cast<ChooserDialog*>(GetWindowLongPtrA(panel, DWLP_USER));
  if (!self) return FALSE;
  switch (message) {
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(lParam)->code == CDN_SELCHANGE) self->OnSelectionChange(panel);
      return FALSE;
    case WM_DRAWITEM:
      self->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

void ChooserDialog::OnInit(HWND panel) {
  SetDlgItemTextA(panel, kChooserAuthorLabel, texts_.authorLabel.c_str());
  SetDlgItemTextA(panel, kChooserSizeLabel, texts_.sizeLabel.c_str());
}

void ChooserDialog::OnSelectionChange(HWND panel) {
  // The dialog's own window (the panel's parent) answers for the selected item's full path.
  std::vector<char> path(kPathBuffer, '\0');
  const LRESULT length =
      SendMessageA(GetParent(panel), CDM_GETFILEPATH, path.size(), reinterpret_cast<LPARAM>(path.data()));
  path.back() = '\0';
  const bool built = length > 0 && static_cast<std::size_t>(length) <= path.size() && preview_.Build(path.data()) &&
                     MakePictures(panel);
  if (built) {
    SetDlgItemTextA(panel, kChooserAuthor, preview_.Author().c_str());
    SetDlgItemTextA(panel, kChooserSize, preview_.SizeText().c_str());
  } else {
    DropPictures();
    SetDlgItemTextA(panel, kChooserAuthor, "");
    SetDlgItemTextA(panel, kChooserSize, "");
  }
  InvalidateRect(GetDlgItem(panel, kChooserMainPreview), nullptr, TRUE);
  InvalidateRect(GetDlgItem(panel, kChooserAboutPreview), nullptr, TRUE);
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
  HBITMAP picture = item.CtlID == kChooserMainPreview ? main_ : item.CtlID == kChooserAboutPreview ? about_ : nullptr;
  const RECT& area = item.rcItem;
  if (!picture) {
    // Nothing to show: the box takes the panel's face, so no earlier preview stays behind.
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  BITMAP size{};
  GetObjectA(picture, sizeof size, &size);
  HDC source = GdiMade(CreateCompatibleDC(item.hDC));
  HGDIOBJ original = SelectObject(source, picture);
  // The whole picture, the state strip of a main picture included, squeezed into the box.
  SetStretchBltMode(item.hDC, HALFTONE);
  SetBrushOrgEx(item.hDC, 0, 0, nullptr);
  StretchBlt(item.hDC, 0, 0, area.right, area.bottom, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
  SelectObject(source, original);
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
