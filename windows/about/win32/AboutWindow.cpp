// The about window's Win32 half: its class, creation inside the main window, painting from the
// skin and the pointer messages, which the platform-free AboutLinks answers.
#include "windows/about/win32/AboutWindow.h"

#include <windowsx.h>

#include <string>

#include "engine/ReminderCore.h"
#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32ShellOpen.h"
#include "platform/win32/Win32SkinGdi.h"
#include "skin/SkinDescription.h"
#include "skin/SkinFont.h"

namespace qv {
namespace {

// A class of its own, since the main window's class carries the main window's procedure; the
// skin cursor is shared by taking the main window's class cursor (see WM_SETCURSOR).
constexpr char kClassName[] = "Q!v Info";
constexpr char kTitle[] = "Info";
constexpr int kHiddenPictureId = 118;

bool RegisterAboutClass(HINSTANCE instance, WNDPROC procedure) {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  registered = RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return registered;
}

COLORREF ColourOf(std::uint32_t colour) { return static_cast<COLORREF>(colour & 0xFFFFFF); }

void DrawPlaced(HDC dc, const PlacedText& text) {
  if (text.text.empty()) return;
  RECT clip{text.clip.left, text.clip.top, text.clip.right, text.clip.bottom};
  ExtTextOutA(dc, text.at.x, text.at.y, ETO_CLIPPED, &clip, text.text.data(), static_cast<UINT>(text.text.size()),
              nullptr);
}

// Selects an object into a device context for one scope and puts the previous one back.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

AboutWindow::AboutWindow(HINSTANCE instance, HWND owner, ReminderCore& core)
    : instance_(instance), owner_(owner), core_(core) {}

AboutWindow::~AboutWindow() { Close(); }

bool AboutWindow::IsOpen() const { return hwnd_ != nullptr; }

void AboutWindow::Open() {
  if (hwnd_ || !RegisterAboutClass(instance_, WindowProc)) return;
  const Rect place = AboutWindowRect(core_.SkinModel);
  HWND hwnd = CreateWindowExA(0, kClassName, kTitle, WS_CHILD | WS_VISIBLE, place.left, place.top, place.Width(),
                              place.Height(), owner_, nullptr, instance_, this);
  if (!hwnd) return;
  BringWindowToTop(hwnd);
  SetForegroundWindow(owner_);
}

void AboutWindow::Close() {
  if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK AboutWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<AboutWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<AboutWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = UserMade(hwnd);
  }
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT AboutWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      LRESULT result = DefWindowProcA(hwnd_, message, wParam, lParam);
      links_ = AboutLinks();
      texts_ = LoadAboutTexts(*core_.Ports().strings, core_.Text.LanguageInUse);
      return result;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint handler covers every pixel
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        // The skin cursor, as the main window's class carries it.
        if (HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(owner_, GCLP_HCURSOR))) {
          SetCursor(cursor);
          return TRUE;
        }
      }
      break;
    case WM_MOUSEMOVE: {
      const bool hidden = ShowsHiddenPicture(core_.TypedWord, core_.IsDefault != 0);
      for (const Rect& r : links_.PointerMoved(Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, hidden)) {
        RECT area{r.left, r.top, r.right, r.bottom};
        InvalidateRect(hwnd_, &area, FALSE);
      }
      break;
    }
    case WM_LBUTTONDOWN:
      if (links_.PressCloses()) {
        DestroyWindow(hwnd_);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (links_.OverWeb()) OpenWithShell(texts_.webTarget);
      if (links_.OverMail()) OpenWithShell(texts_.mailTarget);
      break;
    case WM_DESTROY:
      // Whatever was typed before this opening is used up, trigger word or not.
      core_.TypedWord.clear();
      break;
    case WM_NCDESTROY: {
      HWND hwnd = hwnd_;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      UserGone(true);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

void AboutWindow::Paint() {
  PAINTSTRUCT ps;
  HDC screen = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  // Drawn off-screen and copied in one block, so a link changing colour does not flicker.
  HDC dc = GdiMade(CreateCompatibleDC(screen));
  HBITMAP face = GdiMade(CreateCompatibleBitmap(screen, client.right, client.bottom));
  if (dc && face) {
    {
      Selected faceIn(dc, face);
      DrawFace(dc, screen);
      BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, dc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    }
  }
  if (face) GdiGone(DeleteObject(face));
  if (dc) GdiGone(DeleteDC(dc));
  EndPaint(hwnd_, &ps);
}

void AboutWindow::DrawFace(HDC dc, HDC screen) {
  const SkinDescription& skin = core_.SkinModel;
  RECT client;
  GetClientRect(hwnd_, &client);
  // Each pixel from the same position of the about picture. The picture is made at each paint
  // from the model, so the window always shows the skin in use.
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (HBITMAP picture = MakeSkinBitmap(screen, skin.AboutBitmap)) {
    HDC source = GdiMade(CreateCompatibleDC(screen));
    if (source) {
      Selected in(source, picture);
      BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    }
    if (source) GdiGone(DeleteDC(source));
    GdiGone(DeleteObject(picture));
  }
  if (ShowsHiddenPicture(core_.TypedWord, core_.IsDefault != 0)) {
    DrawHiddenPicture(dc, screen);
  } else {
    DrawTexts(dc);
  }
}

void AboutWindow::DrawHiddenPicture(HDC dc, HDC screen) {
  HBITMAP picture = GdiMade(LoadBitmapA(instance_, MAKEINTRESOURCEA(kHiddenPictureId)));
  HDC source = picture ? GdiMade(CreateCompatibleDC(screen)) : nullptr;
  BITMAP info{};
  if (source && GetObjectA(picture, sizeof info, &info)) {
    Selected in(source, picture);
    const HiddenPicturePlacement place = PlaceHiddenPicture(info.bmWidth, info.bmHeight);
    // The block is larger than the picture: the rest of it continues the picture's bottom-right
    // colour (the night hills) rather than whatever lies outside a bitmap.
    if (place.picture.Width() > 0 && place.picture.Height() > 0) {
      if (HBRUSH fill = GdiMade(CreateSolidBrush(GetPixel(source, place.picture.Width() - 1, place.picture.Height() - 1)))) {
        RECT right{place.picture.right, place.block.top, place.block.right, place.block.bottom};
        RECT below{place.block.left, place.picture.bottom, place.picture.right, place.block.bottom};
        FillRect(dc, &right, fill);
        FillRect(dc, &below, fill);
        GdiGone(DeleteObject(fill));
      }
      BitBlt(dc, place.picture.left, place.picture.top, place.picture.Width(), place.picture.Height(), source, 0, 0,
             SRCCOPY);
    }
  }
  if (source) GdiGone(DeleteDC(source));
  if (picture) GdiGone(DeleteObject(picture));
}

void AboutWindow::DrawTexts(HDC dc) {
  const SkinDescription& skin = core_.SkinModel;
  HFONT font = MakeSkinFont(SkinFontRequest(skin, core_.CharacterSet));
  {
    Selected fontIn(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    auto width = [dc](std::string_view text) {
      SIZE size{};
      if (text.empty() || !GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size)) return 0;
      return static_cast<int>(size.cx);
    };
    const AboutLayout layout = LayOutAbout(texts_, skin.AboutTextRectangle, width, metrics.tmHeight,
                                           metrics.tmHeight + metrics.tmExternalLeading);
    links_.SetLines(layout.web, layout.mail);
    SetTextColor(dc, ColourOf(skin.MainTextColor));
    for (const PlacedText& line : layout.credits) DrawPlaced(dc, line);
    SetTextColor(dc, ColourOf(links_.WebColour(skin)));
    DrawPlaced(dc, layout.webLabel);
    SetTextColor(dc, ColourOf(links_.MailColour(skin)));
    DrawPlaced(dc, layout.mailLabel);
  }
  if (font) GdiGone(DeleteObject(font));
}

}  // namespace qv
