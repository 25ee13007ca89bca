// The settings dialog on Win32: the tab control with its eight page dialogs, the sound and
// folder buttons, and the translation between the controls and the platform-free form.
#include "windows/settings/win32/SettingsDialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>
#include <uxtheme.h>

#include <algorithm>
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
#include "skin/SkinScaling.h"
#include "windows/settings/FieldRules.h"
#include "windows/settings/SettingsForm.h"
#include "windows/settings/SettingsOwner.h"
#include "windows/settings/win32/FileListPage.h"
#include "windows/settings/win32/PageLayout.h"

namespace qv {
namespace {

// The dialog window's property that names its object, for the keys that turn the pages.
constexpr char kDialogProperty[] = "QvSettingsDialog";

// A missing page or control gives an empty string, because GetDlgItem then returns null.
std::string ControlString(HWND page, int id) {
  HWND control = GetDlgItem(page, id);
  if (!control) return std::string();
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return std::string();
  // One more character for the terminating zero: a text of 3 needs a buffer of 4, and the resize
  // below cuts it back to the 3 copied. The reported length may also exceed the real one, so the
  // copied count decides.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
void Check(HWND page, int id, int value) { CheckDlgButton(page, id, value ? BST_CHECKED : BST_UNCHECKED); }

// The five pages made from templates answer their buttons and up-downs through the dialog.
class SettingsDialog;
// One instance serves them all and keeps nothing about a single page; the window handle that comes
// with a message tells which page it is. The handler's body stands after SettingsDialog, whose
// full definition it needs.
class SettingsPage final : public DialogTarget {
 public:
  explicit SettingsPage(SettingsDialog& dialog) : dialog_(dialog) {}
  INT_PTR InitDialog(HWND) override { return FALSE; }  // the page takes no focus from the dialog
  INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  SettingsDialog& dialog_;
};

// The logo's pixels scaled to the dialog's DPI, as a new picture: the dialog grows with its
// font at a larger scale, and the logo beside OK and Cancel grows with it. Null when the logo
// stays as it is (96 DPI, or no picture could be made).
HBITMAP LogoAtDpi(const DIBSECTION& dib, int dpi) {
  const Scale s = Scale::ForDpi(dpi);
  if (s.Identity()) return nullptr;
  const int height = dib.dsBm.bmHeight, width = dib.dsBm.bmWidth, stride = dib.dsBm.bmWidthBytes;
  const auto* bits = static_cast<const BYTE*>(dib.dsBm.bmBits);
  PixelBuffer pixels{width, height, width, std::vector<std::uint32_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    const BYTE* row = bits + static_cast<ptrdiff_t>(height - 1 - y) * stride;  // bottom-up
    for (int x = 0; x < width; ++x)
      pixels.pixels[static_cast<size_t>(y) * width + x] = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  }
  const Picture scaled = PictureOfPixels(ScalePixels(pixels, s), "logo");
  void* target = nullptr;
  HBITMAP made = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(scaled.bitmapInfo.data()),
                                  DIB_RGB_COLORS, &target, nullptr, 0);
  if (!made || !target) {
    if (made) DeleteObject(made);
    return nullptr;
  }
  CopyMemory(target, scaled.bits.data(), scaled.bits.size());
  return GdiMade(made);
}

// The logo picture with its background in the dialog's face colour: the picture is drawn on a
// light grey of its own, which would stand as a rectangle on a face of another shade. The
// background is the colour of its top-left pixel. Then scaled to the dialog's DPI.
HBITMAP LoadLogoOnFace(HINSTANCE instance, COLORREF face, int dpi) {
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
  if (HBITMAP scaled = LogoAtDpi(dib, dpi)) {
    GdiGone(DeleteObject(logo));
    return scaled;
  }
  return logo;
}

class SettingsDialog final : public SettingsEffects, public DialogTarget {
 public:
  SettingsDialog(HINSTANCE instance, HWND owner, ReminderCore& core, SettingsOwner& mainWindow)
      : instance_(instance), owner_(owner), core_(core), mainWindow_(mainWindow) {}
  // Runs after the modal dialog has returned, so no control shows the icons or the logo any more.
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
    // The dialog manager takes Ctrl+Tab for Tab: the page keys are seen before it sees them.
    HHOOK hook = SetWindowsHookExA(WH_MSGFILTER, PageKeysHook, nullptr, GetCurrentThreadId());
    const bool ok = DialogBoxParamA(instance_, MAKEINTRESOURCEA(IDD_SETTINGS), owner_, TargetDialogProc,
                                    reinterpret_cast<LPARAM>(static_cast<DialogTarget*>(this))) == IDOK;
    if (hook) UnhookWindowsHookEx(hook);
    return ok;
  }

  INT_PTR InitDialog(HWND hwnd) override {
    OnInit(hwnd);
    return TRUE;
  }
  INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPageCommand(HWND page, int id);
  // An up-down of a page about to step: it steps from the number typed in its field.
  void OnSpin(const NMUPDOWN& step);

  // The effects of OK.
  void ActivateTooltips(bool active) override { mainWindow_.ActivateTooltips(active); }
  void ApplyShellIntegration(int changeMask) override { core_.ApplyShellIntegration(changeMask); }
  void CommitFileLists() override {
    for (auto& list : lists_) {
      // A list whose window could not be made commits as well; its model exists from the
      // constructor on and is then simply unedited.
      if (list) list->Commit();
    }
  }

 private:
  void OnInit(HWND hwnd);
  HWND CreatePage(int index);
  void PlacePage(HWND page);
  RECT TabBody() const;
  void FitToTexts();
  void Grow(int wider, int taller);
  void ShowPage(int index);
  static LRESULT CALLBACK PageKeysHook(int code, WPARAM wParam, LPARAM lParam);
  bool OnPageKey(const MSG& message);
  void TurnPage(int step);
  void SetTexts();
  void FillLanguageList();
  SettingsForm FormFromControls() const;
  void OnOk();
  void RefuseSoundPath(int field);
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
  // Must match the drop-down entry for entry, since the index selected there is used on this list.
  LanguageList languages_;
};

INT_PTR SettingsDialog::HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      RemovePropA(hwnd, kDialogProperty);
      return FALSE;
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

INT_PTR SettingsPage::HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    dialog_.OnPageCommand(hwnd, LOWORD(wParam));
    return TRUE;
  }
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == UDN_DELTAPOS) {
    dialog_.OnSpin(*reinterpret_cast<const NMUPDOWN*>(lParam));
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);  // the dialog has made the step itself
    return TRUE;
  }
  return FALSE;
}

LRESULT CALLBACK SettingsDialog::PageKeysHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    auto* dialog = static_cast<SettingsDialog*>(GetPropA(GetAncestor(message.hwnd, GA_ROOT), kDialogProperty));
    if (dialog && dialog->OnPageKey(message)) return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool SettingsDialog::OnPageKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (message.wParam) {
    case VK_TAB:
      TurnPage(shift ? -1 : 1);
      return true;
    case VK_NEXT:
      TurnPage(1);
      return true;
    case VK_PRIOR:
      TurnPage(-1);
      return true;
    default:
      return false;
  }
}

void SettingsDialog::TurnPage(int step) {
  const int index = (currentPage_ + step + kSettingsPageCount) % kSettingsPageCount;
  // A focus inside the page going away moves to the first control of the new one; on the tab
  // strip or a button it stays.
  HWND focus = GetFocus();
  const bool inPage = pages_[currentPage_] && IsChild(pages_[currentPage_], focus);
  SendMessageA(tab_, TCM_SETCURSEL, index, 0);
  ShowPage(index);
  if (inPage && pages_[index]) {
    if (HWND first = GetNextDlgTabItem(pages_[index], nullptr, FALSE))
      SendMessageA(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    else
      SendMessageA(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tab_), TRUE);
  }
}

void SettingsDialog::OnSpin(const NMUPDOWN& step) {
  HWND spin = step.hdr.hwndFrom;
  HWND field = reinterpret_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0));
  if (!field) return;
  int low = 0, high = 0;
  SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  const int value = SteppedValue(ControlString(GetParent(field), GetDlgCtrlID(field)), step.iDelta, low, high);
  SetWindowTextA(field, std::to_string(value).c_str());
  SendMessageA(spin, UDM_SETPOS32, 0, value);
}

void SettingsDialog::OnInit(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropA(hwnd, kDialogProperty, this);
  // The pages are the dialog's children beside the tab strip, not the strip's: a control that
  // holds controls is no tab stop itself, and the strip is one. The dialog manager goes into
  // the pages, which are control parents by their template.
  tab_ = GetDlgItem(hwnd, IDC_SETTINGS_TABS);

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
    HWND page = lists_[i]->Create(hwnd);
    if (page) {
      PlacePage(page);
      ShowWindow(page, SW_HIDE);
    }
    pages_[kPageDates + i] = page;
  }

  pages_[kPageOther] = CreatePage(kPageOther);
  languages_ = ReadLanguageList(core_);
  FillLanguageList();

  logo_ = LoadLogoOnFace(instance_, GetSysColor(COLOR_BTNFACE), static_cast<int>(late::WindowDpi(hwnd)));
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
  FitToTexts();
  currentPage_ = 0;
}

HWND SettingsDialog::CreatePage(int index) {
  HWND page = CreateDialogParamA(instance_, MAKEINTRESOURCEA(SettingsPageTemplate(index)), hwnd_, TargetDialogProc,
                                 reinterpret_cast<LPARAM>(static_cast<DialogTarget*>(&pageTarget_)));
  if (page) PlacePage(page);
  return page;
}

void SettingsDialog::PlacePage(HWND page) {
  // The page takes the tab body's face (the theme's texture where there is one), so it does
  // not stand as a grey rectangle inside the tab control; its controls follow it.
  EnableThemeDialogTexture(page, ETDT_ENABLETAB);
  // The page lies above the strip (which clips it out of its own painting) and comes first in
  // the tab order: page, strip, OK, Cancel.
  const RECT body = TabBody();
  SetWindowPos(page, HWND_TOP, body.left, body.top, body.right - body.left, body.bottom - body.top, SWP_NOACTIVATE);
}

RECT SettingsDialog::TabBody() const {
  // Below the strip as it is drawn, however many rows its captions take.
  RECT body{};
  GetClientRect(tab_, &body);
  SendMessageA(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&body));
  MapWindowPoints(tab_, hwnd_, reinterpret_cast<POINT*>(&body), 2);
  return body;
}

void SettingsDialog::FitToTexts() {
  // A language file's texts may be longer than the templates' Russian ones: the labels, check
  // boxes and buttons widen to them, and the dialog grows until every page fits below the
  // strip.
  RECT unit{0, 0, 4, 4};
  MapDialogRect(hwnd_, &unit);
  SIZE need{0, 0};
  HDC dc = GetDC(hwnd_);
  for (HWND page : pages_) {
    if (!page) continue;
    const SIZE size = FitPage(page, dc, unit.right);
    need.cx = std::max(need.cx, size.cx);
    need.cy = std::max(need.cy, size.cy);
  }
  // OK and Cancel keep clear of the logo on their left.
  const RECT logo = ChildRect(hwnd_, GetDlgItem(hwnd_, IDC_SETTINGS_LOGO));
  const int buttonsShort = FitButtons(hwnd_, dc, {IDOK, IDCANCEL}, unit.right, logo.right + unit.right);
  ReleaseDC(hwnd_, dc);
  if (buttonsShort > 0) Grow(buttonsShort, 0);
  RECT body = TabBody();
  if (need.cx > body.right - body.left) Grow(need.cx - (body.right - body.left), 0);
  body = TabBody();  // a wider strip may take fewer rows
  if (need.cy > body.bottom - body.top) Grow(0, need.cy - (body.bottom - body.top));
  for (HWND page : pages_) {
    if (page) PlacePage(page);
  }
}

void SettingsDialog::Grow(int wider, int taller) {
  RECT r = ChildRect(hwnd_, tab_);
  r.right += wider;
  r.bottom += taller;
  MoveChild(tab_, r);
  for (int id : {IDOK, IDCANCEL, IDC_SETTINGS_LOGO}) {
    HWND control = GetDlgItem(hwnd_, id);
    if (!control) continue;
    r = ChildRect(hwnd_, control);
    OffsetRect(&r, id == IDC_SETTINGS_LOGO ? 0 : wider, taller);
    MoveChild(control, r);
  }
  // The dialog grows about its centre.
  GetWindowRect(hwnd_, &r);
  SetWindowPos(hwnd_, nullptr, r.left - wider / 2, r.top - taller / 2, r.right - r.left + wider,
               r.bottom - r.top + taller, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SettingsDialog::ShowPage(int index) {
  // Choosing the current page again does nothing, and an index out of range must not reach the
  // array.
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
  // Emptied first, because the list is filled again after another folder is chosen.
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
  const SettingsForm form = FormFromControls();
  if (const int field = OverlongSoundField(form)) {
    RefuseSoundPath(field);
    return;
  }
  WriteSettingsForm(form, core_, *this);
  EndDialog(hwnd_, IDOK);
}

void SettingsDialog::RefuseSoundPath(int field) {
  // The dialog stays open on the sounds page with the field to mend.
  SendMessageA(tab_, TCM_SETCURSEL, kPageSounds, 0);
  ShowPage(kPageSounds);
  char caption[256] = {};
  GetWindowTextA(hwnd_, caption, sizeof caption);
  MessageBoxA(hwnd_, SoundPathTooLongMessage(core_).c_str(), caption, MB_OK | MB_ICONWARNING);
  SendMessageA(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(pages_[kPageSounds], field)), TRUE);
}

void SettingsDialog::OnCancel() {
  CancelSettingsForm(core_, savedSpeed_);
  EndDialog(hwnd_, IDCANCEL);
}

void SettingsDialog::OnPageCommand(HWND page, int id) {
  // Ids are tested together with the page, as all template pages report their clicks to this one
  // method.
  if (page == pages_[kPageSounds]) {
    switch (id) {
      case IDC_BROWSE_DATES:
        BrowseSound(IDC_DATES_SOUND);
        break;
      case IDC_BROWSE_EVENTS:
        BrowseSound(IDC_EVENTS_SOUND);
        break;
      case IDC_PLAY_DATES:
        // The path comes from the edit, not from the core, so a sound can be tried before OK
        // stores it. Dates use the first path and events the second, with the other left empty.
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
  // Holds 260 characters with the terminating zero, so a current path of 259 is still offered and
  // one of 260 is not.
  char path[MAX_PATH] = {};
  const std::string current = ControlString(page, editId);
  // A longer path than the dialog takes would make it fail: it then starts empty.
  if (current.size() < sizeof path) current.copy(path, current.size());
  OpenFileDialog dialog(hwnd_, soundFilter_, path, sizeof path,
                        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
  // On cancel the edit keeps its text. The core is not changed here; the new path is stored with
  // OK.
  if (dialog.Run()) SetDlgItemTextA(page, editId, path);
}

void SettingsDialog::BrowseLanguagesFolder() {
  // The folder picker is a shell object: it needs the component system on this thread.
  const HRESULT com = late::CoInitialize(nullptr);
  BROWSEINFOA info{};
  info.hwndOwner = hwnd_;
  // Limits the choice to folders of the file system, because a path is needed below.
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  // Cancelling returns null and leaves both the folder and the list as they were.
  if (LPITEMIDLIST chosen = SHBrowseForFolderA(&info)) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDListA(chosen, path)) {
      // The list and the drop-down are replaced together, since the selected index must fit both.
      languages_ = ChooseLanguagesFolder(core_, path);
      FillLanguageList();
    }
    // The shell allocates the item list and leaves it to the caller to free, even when it gave no
    // path.
    late::CoTaskMemFree(chosen);
  }
  // A thread already initialised reports S_FALSE, which is a success and needs its own matching
  // call; only a failed start must not be undone.
  if (SUCCEEDED(com)) late::CoUninitialize();
}

}  // namespace

// Returns once the modal dialog has closed, so the dialog object can live on the stack. The result
// is true for OK alone.
bool RunSettingsDialog(HINSTANCE instance, HWND owner, ReminderCore& core, SettingsOwner& mainWindow) {
  SettingsDialog dialog(instance, owner, core, mainWindow);
  return dialog.Run();
}

}  // namespace qv
