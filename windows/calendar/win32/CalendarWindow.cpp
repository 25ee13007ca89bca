// The calendar window on Win32: a borderless popup that draws the year's picture into an
// off-screen image with GDI and copies it to the screen, so nothing flickers.
#include "windows/calendar/win32/CalendarWindow.h"

#include <windowsx.h>

#include <optional>

#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32LateBound.h"
#include "platform/win32/Win32Window.h"
#include "resources/ResourceIds.h"
#include "windows/calendar/CalendarCursor.h"
#include "windows/calendar/CalendarLayout.h"
#include "windows/calendar/CalendarMouse.h"
#include "windows/calendar/CalendarScaling.h"

namespace qv {
namespace {

constexpr char kClassName[] = "Q!v Calendar";
constexpr char kTitle[] = "Calendar";

// The position of the message being handled, in screen coordinates. Taken from the message
// rather than from its client coordinates: while the window moves under the pointer, a queued
// move converted with the window's new place would make the drag jump.
Point MessageScreenPoint() {
  const DWORD at = GetMessagePos();
  return Point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}

// Today by the core's clock; 1 January of year when there is none or it is outside the range.
CalendarDate TodayOr(Clock* clock, int year) {
  if (clock) {
    const LocalTime now = clock->Now();
    const CalendarDate today = CalendarDate::FromYmd(now.year, now.month, now.day);
    if (today.IsValid() && today.Year() == year) return today;
  }
  return CalendarDate::FromYmd(year, 1, 1);
}

}  // namespace

struct CalendarWindow::Session final : MessageTarget {
  explicit Session(CalendarWindow& window) : window(window) {}
  ~Session() override { Release(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void AttachWindow(HWND handle) override {
    hwnd = handle;
    window.hwnd_ = handle;
  }
  LRESULT HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The last message: the window's objects and texts go with the session.
  void WindowGone() override {
    CalendarWindow& owner = window;
    owner.hwnd_ = nullptr;
    owner.session_.reset();
  }

  bool Create();
  void Release();
  void DrawWholeYear();
  void Draw(const CalendarText& text);
  void Repaint(const Rect& r);

  // Moved to a monitor of another scale: the window takes the suggested place and its size at
  // the new scale, and draws the shown year again.
  void OnDpiChanged(int dpi, const RECT& suggested);

  void OnPress(Point client);
  void OnMove();
  // False when the window was destroyed: the session is gone then.
  bool OnRelease(Point client);
  bool Act(CalendarButton action);
  // Escape closes the window; the arrows move the day cursor (a column is a week, a row a
  // weekday), Page Up and Page Down turn the year, Home goes to today, Enter adds an entry on
  // the cursor's day. False when the window was destroyed.
  bool OnKey(WPARAM key);
  void MoveCursor(CalendarKey key, bool show);
  void DrawCursor();

  CalendarWindow& window;
  HWND hwnd = nullptr;
  Scale scale;  // of the layout's pixels to the window's
  int width = kCalendarWidth;
  int height = kCalendarHeight;
  HDC image = nullptr;
  HBITMAP bitmap = nullptr;
  HFONT font = nullptr;
  HPEN pen = nullptr;
  // What the image holds selected, put back (in the reverse order) before it is deleted.
  std::optional<SelectedObject> bitmapIn, fontIn, penIn, brushIn;
  CalendarTexts texts;
  int year = 0;
  // The keyboard's day, always in the year shown; drawn once a key has moved it.
  CalendarDate cursor;
  bool cursorShown = false;
  CalendarMouse mouse;
};

bool CalendarWindow::Session::Create() {
  RECT client;
  GetClientRect(hwnd, &client);
  width = client.right - client.left;
  height = client.bottom - client.top;

  ReminderCore& core = window.core_;
  CalendarOpening opening = OpenCalendar(core.Ports().strings, core.Language.Text, core.Ports().clock);
  texts = std::move(opening.texts);

  scale = Scale::ForDpi(static_cast<int>(late::WindowDpi(hwnd)));
  HDC screen = GetDC(nullptr);
  image = GdiMade(CreateCompatibleDC(screen));
  bitmap = image ? GdiMade(CreateCompatibleBitmap(screen, width, height)) : nullptr;
  ReleaseDC(nullptr, screen);
  if (!bitmap) return false;
  font = GdiMade(CreateFontA(-ScaleEdge(11, scale), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                             static_cast<BYTE>(core.Language.CharacterSet), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, VARIABLE_PITCH | FF_MODERN, "Arial"));
  pen = GdiMade(CreatePen(PS_SOLID, ScaleEdge(1, scale), kCalendarLines));
  bitmapIn.emplace(image, bitmap);
  fontIn.emplace(image, font);
  penIn.emplace(image, pen);
  brushIn.emplace(image, GetStockObject(WHITE_BRUSH));
  SetBkMode(image, TRANSPARENT);

  year = opening.year;
  if (!cursor.IsValid()) cursor = TodayOr(core.Ports().clock, year);
  DrawWholeYear();
  return true;
}

void CalendarWindow::Session::Release() {
  brushIn.reset();
  penIn.reset();
  fontIn.reset();
  bitmapIn.reset();
  if (image) GdiGone(DeleteDC(image));
  if (bitmap) GdiGone(DeleteObject(bitmap));
  if (font) GdiGone(DeleteObject(font));
  if (pen) GdiGone(DeleteObject(pen));
  image = nullptr;
  bitmap = nullptr;
  font = nullptr;
  pen = nullptr;
  texts = CalendarTexts{};
}

void CalendarWindow::Session::Draw(const CalendarText& text) {
  SetTextColor(image, text.colour);
  const int length = static_cast<int>(text.text.size());
  if (text.placement == TextPlacement::AtPoint) {
    TextOutA(image, text.box.left, text.box.top, text.text.data(), length);
    return;
  }
  RECT box = ToRECT(text.box);
  // The 11-pixel font (at 100 %) is taller than a 10-pixel day row: unclipped, so that no digit loses its
  // top or bottom line.
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
  format |= text.placement == TextPlacement::RightAligned ? DT_RIGHT : DT_CENTER;
  DrawTextA(image, text.text.data(), length, &box, format);
}

void CalendarWindow::Session::DrawWholeYear() {
  const CalendarPicture picture = ScaleCalendarPicture(DrawYear(year, texts), scale);
  Rectangle(image, picture.frame.left, picture.frame.top, picture.frame.right, picture.frame.bottom);
  for (const CalendarLine& line : picture.lines) {
    MoveToEx(image, line.from.x, line.from.y, nullptr);
    LineTo(image, line.to.x, line.to.y);
  }
  for (const Rect& circle : picture.circles) Ellipse(image, circle.left, circle.top, circle.right, circle.bottom);
  for (const CalendarText& text : picture.texts) Draw(text);
  if (cursorShown) DrawCursor();
  GdiFlush();
  InvalidateRect(hwnd, nullptr, FALSE);
}

void CalendarWindow::Session::DrawCursor() {
  const Rect day = CalendarCursorBox(LayOutYear(year, texts.holidays), cursor);
  if (day.Width() <= 0) return;
  // A frame just around the day's box, in the months' colour: it leaves the number as it is.
  const RECT frame = ToRECT(ScaleRect(Rect{day.left + 1, day.top, day.right + 1, day.bottom}, scale));
  if (HBRUSH brush = GdiMade(CreateSolidBrush(kCalendarMonthColour))) {
    FrameRect(image, &frame, brush);
    GdiGone(DeleteObject(brush));
  }
}

void CalendarWindow::Session::MoveCursor(CalendarKey key, bool show) {
  cursor = MoveCalendarCursor(cursor, key, TodayOr(window.core_.Ports().clock, cursor.Year()));
  cursorShown = cursorShown || show;
  year = cursor.Year();
  DrawWholeYear();
}

void CalendarWindow::Session::Repaint(const Rect& r) {
  const RECT area = ToRECT(r);
  GdiFlush();
  InvalidateRect(hwnd, &area, FALSE);
}

void CalendarWindow::Session::OnPress(Point client) {
  SetCapture(hwnd);
  const CalendarButton button = mouse.Press(CalendarLayoutPoint(client, scale), MessageScreenPoint());
  if (button == CalendarButton::None) return;
  Draw(ScaleCalendarText(ButtonGlyph(button, kCalendarRed), scale));
  Repaint(ScaleRect(CalendarButtonArea(button), scale));
}

void CalendarWindow::Session::OnMove() {
  const std::optional<Point> delta = mouse.Move(MessageScreenPoint());
  if (!delta || (delta->x == 0 && delta->y == 0)) return;
  RECT place;
  GetWindowRect(hwnd, &place);
  SetWindowPos(hwnd, nullptr, place.left + delta->x, place.top + delta->y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CalendarWindow::Session::OnDpiChanged(int dpi, const RECT& suggested) {
  const Scale to = Scale::ForDpi(dpi);
  SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, ScaleEdge(kCalendarWidth, to),
               ScaleEdge(kCalendarHeight, to), SWP_NOZORDER | SWP_NOACTIVATE);
  const int shown = year;
  Release();
  if (!Create()) return;
  year = shown;
  DrawWholeYear();
}

bool CalendarWindow::Session::OnRelease(Point client) {
  // The action first: releasing the capture sends WM_CAPTURECHANGED, which lets go of the press.
  const CalendarButton action = mouse.Release(CalendarLayoutPoint(client, scale));
  ReleaseCapture();
  if (action != CalendarButton::None) return Act(action);
  // A double click on a day: its owner, the main window, adds an entry on that day.
  if (mouse.LastWasClick()) {
    const std::vector<CalendarDay> days = LayOutYear(year, texts.holidays);
    const int k = CalendarDayAt(days, client);
    if (mouse.DayClick(k, static_cast<long long>(GetTickCount()), static_cast<int>(GetDoubleClickTime()))) {
      const CalendarDay& day = days[static_cast<size_t>(k)];
      PostMessageA(window.owner_, QV_MESSAGE_ADD_ENTRY_ON,
                   static_cast<WPARAM>(year * 10000 + day.month * 100 + day.day), 0);
    }
  }
  return true;
}

bool CalendarWindow::Session::Act(CalendarButton action) {
  switch (action) {
    case CalendarButton::Close:
      DestroyWindow(hwnd);
      return false;
    case CalendarButton::PreviousYear:
    case CalendarButton::NextYear:
      // Also at the ends of the range, where the year stays: the drawing clears the red glyph.
      year = CalendarStepYear(year, action);
      cursor = CalendarCursorInYear(cursor, year);
      DrawWholeYear();
      return true;
    case CalendarButton::None:
      break;
  }
  return true;
}

bool CalendarWindow::Session::OnKey(WPARAM key) {
  switch (key) {
    case VK_ESCAPE:
      return Act(CalendarButton::Close);
    case VK_HOME: {
      const int thisYear =
          OpenCalendar(window.core_.Ports().strings, window.core_.Language.Text, window.core_.Ports().clock).year;
      cursor = TodayOr(window.core_.Ports().clock, thisYear);
      year = thisYear;
      DrawWholeYear();
      return true;
    }
    case VK_RETURN:
      // Its owner, the main window, adds an entry on the cursor's day, as on a double click.
      if (cursor.IsValid())
        PostMessageA(window.owner_, QV_MESSAGE_ADD_ENTRY_ON,
                     static_cast<WPARAM>(cursor.Year() * 10000 + cursor.Month() * 100 + cursor.Day()), 0);
      return true;
    default:
      break;
  }
  // The arrows show the cursor they move; the year keys move it unseen.
  struct CursorKey {
    WPARAM key;
    CalendarKey move;
    bool shows;
  };
  static constexpr CursorKey kCursorKeys[] = {
      {VK_UP, CalendarKey::Up, true},         {VK_DOWN, CalendarKey::Down, true},
      {VK_LEFT, CalendarKey::Left, true},     {VK_RIGHT, CalendarKey::Right, true},
      {VK_PRIOR, CalendarKey::PageUp, false}, {VK_NEXT, CalendarKey::PageDown, false}};
  for (const CursorKey& k : kCursorKeys)
    if (k.key == key) MoveCursor(k.move, k.shows);
  return true;
}

LRESULT CalendarWindow::Session::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  const Point client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      return Create() ? 0 : -1;
    case WM_ERASEBKGND:
      return 1;  // the image covers the whole window
    case WM_PAINT:
      PaintWindow(hwnd, [this](HDC dc, const Rect& invalid) {
        if (image) CopyInvalid(dc, invalid, image);
      });
      return 0;
    case WM_LBUTTONDOWN:
      OnPress(client);
      return 0;
    case WM_MOUSEMOVE:
      OnMove();
      return 0;
    case WM_LBUTTONUP:
      OnRelease(client);
      return 0;
    case 0x02E0:  // WM_DPICHANGED, which the headers of the XP target do not define
      OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      mouse.Cancel();
      return 0;
    case WM_KEYDOWN:
      OnKey(wParam);
      return 0;
    case WM_SETCURSOR:
      // The skin cursor, as the main window's class carries it (this class has none of its own).
      if (LOWORD(lParam) == HTCLIENT) {
        if (HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(window.owner_, GCLP_HCURSOR))) {
          SetCursor(cursor);
          return TRUE;
        }
      }
      return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

CalendarWindow::CalendarWindow(HINSTANCE instance, HWND owner, ReminderCore& core)
    : instance_(instance), owner_(owner), core_(core) {}

CalendarWindow::~CalendarWindow() {
  Close();
  // Should the window outlive this object (destroyed from another thread, which cannot be
  // done), it must not reach the session any more.
  if (hwnd_) ForgetTarget(hwnd_);
}

bool CalendarWindow::IsOpen() const { return hwnd_ != nullptr; }

void CalendarWindow::Open() {
  if (!hwnd_) {
    // No CS_DBLCLKS: quick clicks on the year buttons each count as a press. The arrow shows
    // only while the main window's class has no cursor: WM_SETCURSOR shows the skin's.
    const WindowClassSpec spec{kClassName, 0, LoadIconA(instance_, MAKEINTRESOURCEA(IDI_PROGRAM)),
                               LoadCursorA(nullptr, IDC_ARROW)};
    if (!RegisterTargetClass(instance_, spec)) return;
    session_ = std::make_unique<Session>(*this);
    // A top-level popup without owner, border or caption at the screen's top-left corner.
    // At the scale of the main window's monitor, on which it opens.
    const Scale scale = Scale::ForDpi(static_cast<int>(late::WindowDpi(owner_)));
    CreateWindowExA(0, kClassName, kTitle, WS_POPUP | WS_VISIBLE, 0, 0, ScaleEdge(kCalendarWidth, scale),
                    ScaleEdge(kCalendarHeight, scale), nullptr, nullptr, instance_,
                    static_cast<MessageTarget*>(session_.get()));
    if (!hwnd_) {
      session_.reset();
      return;
    }
  }
  SetForegroundWindow(hwnd_);
}

void CalendarWindow::Close() {
  if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace qv
