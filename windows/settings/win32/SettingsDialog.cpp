// The settings dialog on Win32: the tab control with its eight page dialogs, the sound and
// folder buttons, and the translation between the controls and the platform-free form.
#include "windows/settings/win32/SettingsDialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "engine/ReminderCore.h"
#include "language/ControlText.h"
#include "platform/win32/ObjectCount.h"
#include "windows/settings/SettingsForm.h"
#include "windows/settings/SettingsOwner.h"
#include "windows/settings/win32/FileListPage.h"

namespace qv {
namespace {

constexpr int kDialogTemplate = 109;
constexpr int kTabControl = 1003;
constexpr int kPlayIcon = 111;
constexpr int kFolderIcon = 112;

// Page templates in tab order; the file-list pages make their own.
constexpr int kPageTemplates[kSettingsPageCount] = {121, 122, 123, 124, 127, 127, 127, 129};
// Where a page sits inside the tab control, in the dialog's units.
constexpr int kPageLeft = 5;
constexpr int kPageTop = 30;

// Controls of the pages.
constexpr int kOneRunPerStart = 117, kNoYesterday = 118, kShowDay = 123, kThousand = 1004;
constexpr int kInformBeforeEdit = 109, kInformBeforeSpin = 101;
constexpr int kHidden = 106, kOnceADay = 110, kHideTips = 104, kGradient = 124, kAutoExit = 107;
constexpr int kExitDelayEdit = 108, kExitDelaySpin = 102;
constexpr int kDatesSoundEdit = 111, kEventsSoundEdit = 112;
constexpr int kPlayDates = 119, kPlayEvents = 121, kBrowseDates = 114, kBrowseEvents = 115;
constexpr int kAutoList = 122, kSpeedSlider = 120;
constexpr int kUseDesktop = 1004, kUseGroup = 1005, kUseStartup = 1006, kUseShell = 1007;
constexpr int kLanguageList = 1008, kLanguagesFolder = 114;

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

// "name|pattern|...||" as the common dialogs want it: every bar a zero byte.
std::string DialogFilter(std::string filter) {
  for (char& c : filter) {
    if (c == '|') c = '\0';
  }
  return filter;
}

HICON LoadSmallIcon(HINSTANCE instance, int id) {
  return UserMade(static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
}

class SettingsDialog final : public SettingsEffects {
 public:
  SettingsDialog(HINSTANCE instance, HWND owner, ReminderCore& core, SettingsOwner& mainWindow)
      : instance_(instance), owner_(owner), core_(core), mainWindow_(mainWindow) {}
  ~SettingsDialog() override {
    if (playIcon_) UserGone(DestroyIcon(playIcon_));
    if (folderIcon_) UserGone(DestroyIcon(folderIcon_));
  }
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  bool Run() {
    return DialogBoxParamA(instance_, MAKEINTRESOURCEA(kDialogTemplate), owner_, DialogProc,
                           reinterpret_cast<LPARAM>(this)) == IDOK;
  }

  // The effects of OK.
  void ActivateTooltips(bool active) override { mainWindow_.ActivateTooltips(active); }
  void ApplyShellIntegration(int changeMask) override { core_.ApplyShellIntegration(changeMask); }
  void CommitFileLists() override {
    for (auto& list : lists_) {
      if (list) list->Commit();
    }
  }

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  void OnInit(HWND hwnd);
  HWND CreatePage(int index);
  void PlacePage(HWND page);
  void ShowPage(int index);
  void SetTexts();
  void FillLanguageList();
  SettingsForm FormFromControls() const;
  void OnOk();
  void OnCancel();
  void OnPageCommand(HWND page, int id);
  void BrowseSound(int editId);
  void BrowseLanguagesFolder();

  HINSTANCE instance_;
  HWND owner_;
  ReminderCore& core_;
  SettingsOwner& mainWindow_;
  HWND hwnd_ = nullptr;
  HWND tab_ = nullptr;
  HWND pages_[kSettingsPageCount] = {};
  int currentPage_ = 0;
  int savedSpeed_ = 1;
  HICON playIcon_ = nullptr;
  HICON folderIcon_ = nullptr;
  std::string textFilter_;
  std::string soundFilter_;
  std::unique_ptr<FileListPage> lists_[3];
  LanguageList languages_;
};

INT_PTR CALLBACK SettingsDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<SettingsDialog*>(lParam);
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    self->OnInit(hwnd);
    return TRUE;
  }
  if (!self) return FALSE;
  switch (message) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == kTabControl && header->code == TCN_SELCHANGE) {
        self->ShowPage(static_cast<int>(SendMessageA(self->tab_, TCM_GETCURSEL, 0, 0)));
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          self->OnOk();
          return TRUE;
        case IDCANCEL:
          self->OnCancel();
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK SettingsDialog::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
    return FALSE;
  }
  if (self && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    self->OnPageCommand(hwnd, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void SettingsDialog::OnInit(HWND hwnd) {
  hwnd_ = hwnd;
  tab_ = GetDlgItem(hwnd, kTabControl);
  // Tab and arrow keys reach the pages only when the tab control lets the dialog manager in.
  SetWindowLongPtrA(tab_, GWL_EXSTYLE, GetWindowLongPtrA(tab_, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);

  if (auto caption = ControlTextChange(core_.Text, 2000)) SetWindowTextA(hwnd, caption->c_str());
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

  playIcon_ = LoadSmallIcon(instance_, kPlayIcon);
  folderIcon_ = LoadSmallIcon(instance_, kFolderIcon);
  auto setIcon = [](HWND page, int id, HICON icon) {
    if (page) SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  };
  setIcon(pages_[kPageSounds], kPlayDates, playIcon_);
  setIcon(pages_[kPageSounds], kPlayEvents, playIcon_);
  setIcon(pages_[kPageSounds], kBrowseDates, folderIcon_);
  setIcon(pages_[kPageSounds], kBrowseEvents, folderIcon_);
  setIcon(pages_[kPageOther], kLanguagesFolder, folderIcon_);

  const SettingsForm form = ReadSettingsForm(core_);
  HWND messages = pages_[kPageMessages], window = pages_[kPageWindow], sounds = pages_[kPageSounds];
  HWND scrolling = pages_[kPageScrolling], other = pages_[kPageOther];
  Check(messages, kOneRunPerStart, form.oneRunPerStart);
  Check(messages, kNoYesterday, form.noYesterday);
  Check(messages, kShowDay, form.showDay);
  Check(messages, kThousand, form.thousand);
  Check(window, kHidden, form.hidden);
  Check(window, kOnceADay, form.onceADay);
  Check(window, kHideTips, form.hideTips);
  Check(window, kGradient, form.gradient);
  Check(window, kAutoExit, form.autoExit);
  Check(scrolling, kAutoList, form.autoList);
  Check(other, kUseDesktop, form.useDesktop);
  Check(other, kUseGroup, form.useGroup);
  Check(other, kUseStartup, form.useStartup);
  Check(other, kUseShell, form.useShell);

  SetDlgItemTextA(messages, kInformBeforeEdit, form.informBefore.c_str());
  SetDlgItemTextA(window, kExitDelayEdit, form.exitDelay.c_str());
  SetDlgItemTextA(sounds, kDatesSoundEdit, form.datesSound.c_str());
  SetDlgItemTextA(sounds, kEventsSoundEdit, form.eventsSound.c_str());

  SendDlgItemMessageA(scrolling, kSpeedSlider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 2));
  SendDlgItemMessageA(scrolling, kSpeedSlider, TBM_SETPOS, TRUE, form.sliderPosition);

  SendDlgItemMessageA(messages, kInformBeforeSpin, UDM_SETRANGE, 0, MAKELPARAM(364, 0));
  SendDlgItemMessageA(window, kExitDelaySpin, UDM_SETRANGE, 0, MAKELPARAM(999, 5));

  savedSpeed_ = core_.Speed;

  if (core_.Text.LanguageInUse) SetTexts();
  currentPage_ = 0;
}

HWND SettingsDialog::CreatePage(int index) {
  HWND page = CreateDialogParamA(instance_, MAKEINTRESOURCEA(kPageTemplates[index]), tab_, PageProc,
                                 reinterpret_cast<LPARAM>(this));
  if (page) PlacePage(page);
  return page;
}

void SettingsDialog::PlacePage(HWND page) {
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
    if (auto text = ControlTextChange(core_.Text, entry.key)) SetDlgItemTextA(window, entry.control, text->c_str());
  }
}

void SettingsDialog::FillLanguageList() {
  HWND other = pages_[kPageOther];
  if (!other) return;
  SendDlgItemMessageA(other, kLanguageList, CB_RESETCONTENT, 0, 0);
  for (const LanguageEntry& entry : languages_.entries) {
    SendDlgItemMessageA(other, kLanguageList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.displayName.c_str()));
  }
  SendDlgItemMessageA(other, kLanguageList, CB_SETCURSEL, languages_.selected, 0);
}

SettingsForm SettingsDialog::FormFromControls() const {
  SettingsForm form;
  HWND messages = pages_[kPageMessages], window = pages_[kPageWindow], sounds = pages_[kPageSounds];
  HWND scrolling = pages_[kPageScrolling], other = pages_[kPageOther];
  form.oneRunPerStart = Checked(messages, kOneRunPerStart);
  form.noYesterday = Checked(messages, kNoYesterday);
  form.showDay = Checked(messages, kShowDay);
  form.thousand = Checked(messages, kThousand);
  form.informBefore = ControlString(messages, kInformBeforeEdit);
  form.hidden = Checked(window, kHidden);
  form.onceADay = Checked(window, kOnceADay);
  form.hideTips = Checked(window, kHideTips);
  form.gradient = Checked(window, kGradient);
  form.autoExit = Checked(window, kAutoExit);
  form.exitDelay = ControlString(window, kExitDelayEdit);
  form.datesSound = ControlString(sounds, kDatesSoundEdit);
  form.eventsSound = ControlString(sounds, kEventsSoundEdit);
  form.autoList = Checked(scrolling, kAutoList);
  form.sliderPosition = static_cast<int>(SendDlgItemMessageA(scrolling, kSpeedSlider, TBM_GETPOS, 0, 0));
  form.useDesktop = Checked(other, kUseDesktop);
  form.useGroup = Checked(other, kUseGroup);
  form.useStartup = Checked(other, kUseStartup);
  form.useShell = Checked(other, kUseShell);
  form.languages = languages_;
  const LRESULT selected = SendDlgItemMessageA(other, kLanguageList, CB_GETCURSEL, 0, 0);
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
      case kBrowseDates:
        BrowseSound(kDatesSoundEdit);
        break;
      case kBrowseEvents:
        BrowseSound(kEventsSoundEdit);
        break;
      case kPlayDates:
        mainWindow_.PlaySounds(ControlString(page, kDatesSoundEdit), std::string());
        break;
      case kPlayEvents:
        mainWindow_.PlaySounds(std::string(), ControlString(page, kEventsSoundEdit));
        break;
      default:
        break;
    }
  } else if (page == pages_[kPageOther] && id == kLanguagesFolder) {
    BrowseLanguagesFolder();
  }
}

void SettingsDialog::BrowseSound(int editId) {
  HWND page = pages_[kPageSounds];
  char path[MAX_PATH] = {};
  const std::string current = ControlString(page, editId);
  // A longer path than the dialog takes would make it fail: it then starts empty.
  if (current.size() < sizeof path) current.copy(path, current.size());
  const std::string filter = DialogFilter(soundFilter_);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd_;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (GetOpenFileNameA(&ofn)) SetDlgItemTextA(page, editId, path);
}

void SettingsDialog::BrowseLanguagesFolder() {
  // The folder picker is a shell object: it needs the component system on this thread.
  const HRESULT com = CoInitialize(nullptr);
  BROWSEINFOA info{};
  info.hwndOwner = hwnd_;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  if (LPITEMIDLIST chosen = SHBrowseForFolderA(&info)) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDListA(chosen, path)) {
      core_.Languages = path;
      languages_ = ReadLanguageList(core_);
      FillLanguageList();
    }
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace

bool RunSettingsDialog(HINSTANCE instance, HWND owner, ReminderCore& core, SettingsOwner& mainWindow) {
  SettingsDialog dialog(instance, owner, core, mainWindow);
  return dialog.Run();
}

}  // namespace qv
