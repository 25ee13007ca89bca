// The about window's Win32 half: its class, creation inside the main window, painting from the
// skin and the pointer messages, which the platform-free AboutLinks answers.
#include "windows/about/win32/AboutWindow.h"

#include <windowsx.h>

#include <string>

#include "engine/ReminderCore.h"
#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32ShellOpen.h"
#include "platform/win32/Win32SkinGdi.h"
#include "resources/ResourceIds.h"
#include "skin/SkinDescription.h"
#include "skin/SkinFont.h"
#include "skin/TextHalo.h"

namespace qv {
namespace {

// A class of its own, since the main window's class carries the main window's procedure; the
// skin cursor is shared by taking the main window's class cursor (see WM_SETCURSOR).
constexpr char kClassName[] = "Q!v Info";
constexpr char kTitle[] = "Info";
constexpr int kHiddenPictureId = IDB_EVENING;

COLORREF ColourOf(std::uint32_t colour) { return static_cast<COLORREF>(colour & 0xFFFFFF); }

void DrawPlaced(HDC dc, const PlacedText& text, Point offset = Point{0, 0}) {
  if (text.text.empty()) return;
  const RECT clip = ToRECT(text.clip);
  ExtTextOutA(dc, text.at.x + offset.x, text.at.y + offset.y, ETO_CLIPPED, &clip, text.text.data(),
              static_cast<UINT>(text.text.size()), nullptr);
}

// A text in its colour, light text on a halo (skin/TextHalo.h).
void DrawLegible(HDC dc, const PlacedText& text, std::uint32_t colour) {
  if (NeedsHalo(colour)) {
    SetTextColor(dc, ColourOf(kHaloColour));
    for (const auto& offset : kHaloOffsets) DrawPlaced(dc, text, Point{offset[0], offset[1]});
  }
  SetTextColor(dc, ColourOf(colour));
  DrawPlaced(dc, text);
}

}  // namespace

AboutWindow::AboutWindow(HINSTANCE instance, HWND owner, ReminderCore& core, std::string& typedWord)
    : instance_(instance), owner_(owner), core_(core), typedWord_(typedWord) {}

AboutWindow::~AboutWindow() { Close(); }

bool AboutWindow::IsOpen() const { return hwnd_ != nullptr; }

void AboutWindow::Open() {
  if (hwnd_) {
    BringWindowToTop(hwnd_);
    return;
  }
  if (!RegisterTargetClass(instance_, WindowClassSpec{kClassName})) return;
  const Rect place = AboutWindowRect(core_.Skin.Model);
  HWND hwnd = CreateWindowExA(0, kClassName, kTitle, WS_CHILD | WS_VISIBLE, place.left, place.top, place.Width(),
                              place.Height(), owner_, nullptr, instance_, static_cast<MessageTarget*>(this));
  if (!hwnd) return;
  BringWindowToTop(hwnd);
  SetForegroundWindow(owner_);
}

void AboutWindow::Close() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void AboutWindow::Place() {
  if (!hwnd_) return;
  const Rect place = AboutWindowRect(core_.Skin.Model);
  SetWindowPos(hwnd_, nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT AboutWindow::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      LRESULT result = DefWindowProcA(hwnd_, message, wParam, lParam);
      session_.emplace(*core_.Ports().strings, core_.Language, core_.Settings, typedWord_, HelpPageFor(core_));
      return result;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint handler covers every pixel
    case WM_PAINT:
      // Drawn off-screen and copied in one block, so a link changing colour does not flicker.
      PaintBuffered(hwnd_, [this](HDC picture, HDC screen) { DrawFace(picture, screen); });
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
      if (!session_) break;
      for (const Rect& r : session_->PointerMoved(Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
        // With the halo a light link draws one pixel around its text.
        const RECT area = ToRECT(Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
        InvalidateRect(hwnd_, &area, FALSE);
      }
      break;
    }
    case WM_LBUTTONDOWN:
      if (session_ && session_->PressCloses()) {
        DestroyWindow(hwnd_);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (session_) {
        if (auto page = session_->ReleaseTarget()) OpenPageAt(page->path, page->section);
      }
      break;
    case WM_DESTROY:
      if (session_) session_->Closed();
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

void AboutWindow::WindowGone() {
  hwnd_ = nullptr;
  session_.reset();
}

void AboutWindow::DrawFace(HDC dc, HDC screen) {
  const SkinDescription& skin = core_.Skin.Model;
  RECT client;
  GetClientRect(hwnd_, &client);
  // Each pixel from the same position of the about picture. The picture is made at each paint
  // from the model, so the window always shows the skin in use.
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (HBITMAP picture = MakeSkinBitmap(screen, skin.AboutBitmap)) {
    HDC source = GdiMade(CreateCompatibleDC(screen));
    if (source) {
      SelectedObject in(source, picture);
      BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    }
    if (source) GdiGone(DeleteDC(source));
    GdiGone(DeleteObject(picture));
  }
  if (!session_) return;
  if (session_->ShowsHiddenPicture()) {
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
    SelectedObject in(source, picture);
    const HiddenPicturePlacement place = PlaceHiddenPicture(info.bmWidth, info.bmHeight);
    // The block is larger than the picture: the rest of it continues the picture's bottom-right
    // colour (the night hills) rather than whatever lies outside a bitmap.
    if (place.picture.Width() > 0 && place.picture.Height() > 0) {
      if (HBRUSH fill =
              GdiMade(CreateSolidBrush(GetPixel(source, place.picture.Width() - 1, place.picture.Height() - 1)))) {
        const RECT right = ToRECT(Rect{place.picture.right, place.block.top, place.block.right, place.block.bottom});
        const RECT below =
            ToRECT(Rect{place.block.left, place.picture.bottom, place.picture.right, place.block.bottom});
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
  const SkinDescription& skin = core_.Skin.Model;
  HFONT font = MakeSkinFont(SkinFontRequest(skin, core_.Language.CharacterSet));
  {
    SelectedObject fontIn(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    auto width = [dc](std::string_view text) {
      SIZE size{};
      if (text.empty() || !GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size)) return 0;
      return static_cast<int>(size.cx);
    };
    const AboutLayout layout = LayOutAbout(session_->Texts(), skin.AboutTextRectangle, width, metrics.tmHeight,
                                           metrics.tmHeight + metrics.tmExternalLeading);
    AboutLinks& links = session_->Links();
    links.SetLine(layout.help);
    for (const PlacedText& line : layout.credits) DrawLegible(dc, line, skin.MainTextColor);
    DrawLegible(dc, layout.helpLabel, links.HelpColour(skin));
  }
  if (font) GdiGone(DeleteObject(font));
}

}  // namespace qv
