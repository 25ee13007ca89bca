// The settings dialog on Win32: the tab control with its eight page dialogs, the sound and
// folder buttons, and the translation between the controls and the platform-free form.
#include "windows/settings/win32/SettingsDialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>
#include <uxtheme.h>

#include <memory>
#include <string>

#include "engine/ReminderCore.h"
#include "language/ControlText.h"
#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32FileDialog.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32LateBound.h"
#include "platform/win32/Win32OwnedDialogs.h"
#include "platform/win32/Win32Window.h"
#include "resources/ResourceIds.h"
#include "windows/settings/SettingsForm.h"
#include "windows/settings/SettingsOwner.h"
#include "windows/settings/win32/FileListPage.h"

namespace qv {
namespace {

// Where a page sits inside the tab control, in the dialog's units.
constexpr int kPageLeft = 5;
constexpr int kPageTop = 30;

std::string ControlString(HWND page, int id) {
  HWND control = GetDlgItem(page, id);
  if (!control) return std::string();
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
void Check(HWND page, int id, int value) { CheckDlgButton(page, id, value ? BST_CHECKED : BST_UNCHECKED); }

// The five pages made from templates answer their buttons through the dialog.
class SettingsDialog;
class SettingsPage final : public DialogTarget {
 public:
  explicit SettingsPage(SettingsDialog& dialog) : dialog_(dialog) {}
  INT_PTR InitDialog(HWND) override { return FALSE; }  // the page takes no focus from the dialog
  INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  SettingsDialog& dialog_;
};

// The logo picture with its background in the dialog's face colour: the picture is drawn on a
// light grey of its own, which would stand as a rectangle on a face of another shade. The
// background is the colour of its top-left pixel.
HBITMAP LoadLogoOnFace(HINSTANCE instance, COLORREF face) {
  auto logo = GdiMade(
      static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(IDB_LOGO), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  DIBSECTION dib{};
  if (!logo || GetObjectA(logo, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBitsPixel != 24 || !dib.dsBm.bmBits)
    return logo;  // another format: shown as it is
  GdiFlush();
  auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
  const int height = dib.dsBm.bmHeight, width = dib.dsBm.bmWidth, stride = dib.dsBm.bmWidthBytes;
  // Bottom-up rows: the top-left pixel starts the last row. Pixels are blue, green, red.
  const BYTE* key = bits + static_cast<ptrdiff_t>(height - 1) * stride;
  const BYTE keyBlue = key[0], keyGreen = key[1], keyRed = key[2];
  for (int y = 0; y < height; ++y) {
    BYTE* row = bits + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = row + 3 * x;
      if (pixel[0] == keyBlue && pixel[1] == keyGreen && pixel[2] == keyRed) {
        pixel[0] = GetBValue(face);
        pixel[1] = GetGValue(face);
        pixel[2] = GetRValue(face);
      }
    }
  }
  return logo;
}

class SettingsDialog final : public SettingsEffects, public DialogTarget {
 public:
  SettingsDialog(HINSTANCE instance, HWND owner, ReminderCore& core, SettingsOwner& mainWindow)
      : instance_(instance), owner_(owner), core_(core), mainWindow_(mainWindow) {}
  ~SettingsDialog() override {
    if (playIcon_) UserGone(DestroyIcon(playIcon_));
    if (folderIcon_) UserGone(DestroyIcon(folderIcon_));
    if (logo_) GdiGone(DeleteObject(logo_));
  }
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  bool Run() {
    // The tabs, the spin buttons and the speed slider.
    late::InitCommonControlsEx(ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES);
    const OwnerEnabledState owner(owner_);
    return DialogBoxParamA(instance_, MAKEINTRESOURCEA(IDD_SETTINGS), owner_, TargetDialogProc,
                           reinterpret_cast<LPARAM>(static_cast<DialogTarget*>(this))) == IDOK;
  }

  INT_PTR InitDialog(HWND hwnd) override {
    OnInit(hwnd);
    return TRUE;
  }
  INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPageCommand(HWND page, int id);

  // The effects of OK.
  void ActivateTooltips(bool active) override { mainWindow_.ActivateTooltips(active); }
  void ApplyShellIntegration(int changeMask) override { core_.ApplyShellIntegration(changeMask); }
  void CommitFileLists() override {
    for (auto& list : lists_) {
      if (list) list->Commit();
    }
  }

 private:
  void OnInit(HWND hwnd);
  HWND CreatePage(int index);
  void PlacePage(HWND page);
  void ShowPage(int index);
  void SetTexts();
  void FillLanguageList();
  SettingsForm FormFromControls() const;
  void OnOk();
  void OnCancel();
  void BrowseSound(int editId);
  void BrowseLanguagesFolder();

  HINSTANCE instance_;
  HWND owner_;
  ReminderCore& core_;
  SettingsOwner& mainWindow_;
  HWND hwnd_ = nullptr;
  HWND tab_ = nullptr;
  HWND pages_[kSettingsPageCount] = {};
  SettingsPage pageTarget_{*this};
  int currentPage_ = 0;
  ScrollSpeed savedSpeed_ = ScrollSpeed::Middle;
  HICON playIcon_ = nullptr;
  HICON folderIcon_ = nullptr;
  HBITMAP logo_ = nullptr;  // the logo on the dialog's face; the control only shows it
  std::string textFilter_;
  std::string soundFilter_;
  std::unique_ptr<FileListPage> lists_[3];
  LanguageList languages_;
};

INT_PTR SettingsDialog::HandleDialogMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == IDC_SETTINGS_TABS && header->code == TCN_SELCHANGE) {
        ShowPage(static_cast<int>(SendMessageA(tab_, TCM_GETCURSEL, 0, 0)));
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          OnOk();
          return TRUE;
        case IDCANCEL:
          OnCancel();
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

INT_PTR SettingsPage::HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    dialog_.OnPageCommand(hwnd, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void SettingsDialog::OnInit(HWND hwnd) {
  hwnd_ = hwnd;
  tab_ = GetDlgItem(hwnd, IDC_SETTINGS_TABS);
  // Tab and arrow keys reach the pages only when the tab control lets the dialog manager in.
  SetWindowLongPtrA(tab_, GWL_EXSTYLE, GetWindowLongPtrA(tab_, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);

  if (auto caption = ControlTextChange(core_.Language.Text, kSettingsCaptionKey))
    SetWindowTextA(hwnd, caption->c_str());
  for (int page = 0; page < kSettingsPageCount; ++page) {
    std::string caption = TabCaption(core_, page);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageA(tab_, TCM_INSERTITEMA, page, reinterpret_cast<LPARAM>(&item));
  }

  for (int page = kPageMessages; page <= kPageScrolling; ++page) pages_[page] = CreatePage(page);
  soundFilter_ = SoundFileFilter(core_);

  textFilter_ = TextFileFilter(core_);
  const std::string descriptionTitle = FileListDescriptionTitle(core_);
  const std::string pathTitle = FileListPathTitle(core_);
  const FileListTarget targets[3] = {FileListTarget::Dates, FileListTarget::Events, FileListTarget::Aphorisms};
  for (int i = 0; i < 3; ++i) {
    lists_[i] = std::make_unique<FileListPage>(instance_, core_, targets[i], descriptionTitle, pathTitle, textFilter_);
    // A page that cannot be made leaves its tab empty; the dialog works on without it.
    HWND page = lists_[i]->Create(tab_);
    if (page) {
      PlacePage(page);
      ShowWindow(page, SW_HIDE);
    }
    pages_[kPageDates + i] = page;
  }

  pages_[kPageOther] = CreatePage(kPageOther);
  languages_ = ReadLanguageList(core_);
  FillLanguageList();

  logo_ = LoadLogoOnFace(instance_, GetSysColor(COLOR_BTNFACE));
  if (logo_) SendDlgItemMessageA(hwnd, IDC_SETTINGS_LOGO, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_));
  playIcon_ = UserMade(LoadSmallIcon(instance_, IDI_SPEAKER));
  folderIcon_ = UserMade(LoadSmallIcon(instance_, IDI_FOLDER));
  auto setIcon = [](HWND page, int id, HICON icon) {
    if (page) SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  };
  setIcon(pages_[kPageSounds], IDC_PLAY_DATES, playIcon_);
  setIcon(pages_[kPageSounds], IDC_PLAY_EVENTS, playIcon_);
  setIcon(pages_[kPageSounds], IDC_BROWSE_DATES, folderIcon_);
  setIcon(pages_[kPageSounds], IDC_BROWSE_EVENTS, folderIcon_);
  setIcon(pages_[kPageOther], IDC_LANGUAGES_FOLDER, folderIcon_);

  const SettingsForm form = ReadSettingsForm(core_);
  for (const SettingsFormBinding& binding : SettingsFormBindings()) {
    HWND page = pages_[binding.page];
    if (binding.check) {
      Check(page, binding.control, form.values.*binding.check);
    } else {
      SetDlgItemTextA(page, binding.control, BoundText(form, binding).c_str());
    }
    if (binding.spin) {
      SendDlgItemMessageA(page, binding.spin, UDM_SETRANGE, 0, MAKELPARAM(binding.spinMax, binding.spinMin));
    }
  }
  HWND scrolling = pages_[kPageScrolling];
  SendDlgItemMessageA(scrolling, IDC_SPEED, TBM_SETRANGE, TRUE, MAKELPARAM(0, 2));
  SendDlgItemMessageA(scrolling, IDC_SPEED, TBM_SETPOS, TRUE, form.sliderPosition);

  savedSpeed_ = core_.Settings.Speed;

  if (core_.Language.Text.LanguageInUse) SetTexts();
  currentPage_ = 0;
}

HWND SettingsDialog::CreatePage(int index) {
  HWND page = CreateDialogParamA(instance_, MAKEINTRESOURCEA(SettingsPageTemplate(index)), tab_, TargetDialogProc,
                                 reinterpret_cast<LPARAM>(static_cast<DialogTarget*>(&pageTarget_)));
  if (page) PlacePage(page);
  return page;
}

void SettingsDialog::PlacePage(HWND page) {
  // The page takes the tab body's face (the theme's texture where there is one), so it does
  // not stand as a grey rectangle inside the tab control; its controls follow it.
  EnableThemeDialogTexture(page, ETDT_ENABLETAB);
  RECT place{kPageLeft, kPageTop, 0, 0};
  MapDialogRect(hwnd_, &place);
  SetWindowPos(page, HWND_TOP, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void SettingsDialog::ShowPage(int index) {
  if (index < 0 || index >= kSettingsPageCount || index == currentPage_) return;
  if (pages_[currentPage_]) ShowWindow(pages_[currentPage_], SW_HIDE);
  if (pages_[index]) ShowWindow(pages_[index], SW_SHOW);
  currentPage_ = index;
}

void SettingsDialog::SetTexts() {
  for (const SettingsControlKey& entry : SettingsControlKeys()) {
    if (entry.page < 0 && entry.control == 0) continue;  // the caption, set first
    HWND window = entry.page < 0 ? hwnd_ : pages_[entry.page];
    if (!window) continue;
    if (auto text = ControlTextChange(core_.Language.Text, entry.key))
      SetDlgItemTextA(window, entry.control, text->c_str());
  }
}

void SettingsDialog::FillLanguageList() {
  HWND other = pages_[kPageOther];
  if (!other) return;
  SendDlgItemMessageA(other, IDC_LANGUAGE, CB_RESETCONTENT, 0, 0);
  for (const LanguageEntry& entry : languages_.entries) {
    SendDlgItemMessageA(other, IDC_LANGUAGE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.displayName.c_str()));
  }
  SendDlgItemMessageA(other, IDC_LANGUAGE, CB_SETCURSEL, languages_.selected, 0);
}

SettingsForm SettingsDialog::FormFromControls() const {
  SettingsForm form;
  for (const SettingsFormBinding& binding : SettingsFormBindings()) {
    HWND page = pages_[binding.page];
    if (binding.check) {
      form.values.*binding.check = Checked(page, binding.control);
    } else {
      SetBoundText(form, binding, ControlString(page, binding.control));
    }
  }
  form.sliderPosition = static_cast<int>(SendDlgItemMessageA(pages_[kPageScrolling], IDC_SPEED, TBM_GETPOS, 0, 0));
  form.languages = languages_;
  const LRESULT selected = SendDlgItemMessageA(pages_[kPageOther], IDC_LANGUAGE, CB_GETCURSEL, 0, 0);
  form.languages.selected = selected == CB_ERR ? 0 : static_cast<int>(selected);
  return form;
}

void SettingsDialog::OnOk() {
  WriteSettingsForm(FormFromControls(), core_, *this);
  EndDialog(hwnd_, IDOK);
}

void SettingsDialog::OnCancel() {
  CancelSettingsForm(core_, savedSpeed_);
  EndDialog(hwnd_, IDCANCEL);
}

void SettingsDialog::OnPageCommand(HWND page, int id) {
  if (page == pages_[kPageSounds]) {
    switch (id) {
      case IDC_BROWSE_DATES:
        BrowseSound(IDC_DATES_SOUND);
        break;
      case IDC_BROWSE_EVENTS:
        BrowseSound(IDC_EVENTS_SOUND);
        break;
      case IDC_PLAY_DATES:
        mainWindow_.PlaySounds(ControlString(page, IDC_DATES_SOUND), std::string());
        break;
      case IDC_PLAY_EVENTS:
        mainWindow_.PlaySounds(std::string(), ControlString(page, IDC_EVENTS_SOUND));
        break;
      default:
        break;
    }
  } else if (page == pages_[kPageOther] && id == IDC_LANGUAGES_FOLDER) {
    BrowseLanguagesFolder();
  }
}

void SettingsDialog::BrowseSound(int editId) {
  HWND page = pages_[kPageSounds];
  char path[MAX_PATH] = {};
  const std::string current = ControlString(page, editId);
  // A longer path than the dialog takes would make it fail: it then starts empty.
  if (current.size() < sizeof path) current.copy(path, current.size());
  OpenFileDialog dialog(hwnd_, soundFilter_, path, sizeof path,
                        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
  if (dialog.Run()) SetDlgItemTextA(page, editId, path);
}

void SettingsDialog::BrowseLanguagesFolder() {
  // The folder picker is a shell object: it needs the component system on this thread.
  const HRESULT com = late::CoInitialize(nullptr);
  BROWSEINFOA info{};
  info.hwndOwner = hwnd_;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  if (LPITEMIDLIST chosen = SHBrowseForFolderA(&info)) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDListA(chosen, path)) {
      languages_ = ChooseLanguagesFolder(core_, path);
      FillLanguageList();
    }
    late::CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) late::CoUninitialize();
}

}  // namespace

bool RunSettingsDialog(HINSTANCE instance, HWND owner, ReminderCore& core, SettingsOwner& mainWindow) {
  SettingsDialog dialog(instance, owner, core, mainWindow);
  return dialog.Run();
}

}  // namespace qv
