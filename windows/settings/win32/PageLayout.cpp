// Widening the settings pages' labels and check boxes to their texts.
#include "windows/settings/win32/PageLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/Win32Gdi.h"

namespace qv {
namespace {

bool IsClass(HWND window, const char* name) {
  char cls[32] = {};
  GetClassNameA(window, cls, sizeof cls);
  return lstrcmpiA(cls, name) == 0;
}

// The width of a control's text in its font.
int TextWidth(HWND control, HDC dc, UINT format) {
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return 0;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), length + 1)));
  SelectedObject fontIn(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  RECT need{};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &need, format);
  return need.right;
}

// The width a label, check box or group box needs for its text in its font; 0 for other
// controls, which keep their size.
int NeededWidth(HWND control, HDC dc) {
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  int extra = 0;  // the box and the gap after it, or the frame's corner before the caption
  UINT format = DT_CALCRECT | DT_SINGLELINE;
  if (IsClass(control, "Button")) {
    const LONG type = style & BS_TYPEMASK;
    if (style & (BS_ICON | BS_BITMAP)) return 0;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
      extra = 22;
    else if (type == BS_GROUPBOX)
      extra = 12;
    else
      return 0;
  } else if (IsClass(control, "Static")) {
    const LONG type = style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_RIGHT && type != SS_CENTER) return 0;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  } else {
    return 0;
  }
  return TextWidth(control, dc, format) + extra;
}

}  // namespace

RECT ChildRect(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void MoveChild(HWND child, const RECT& r) {
  SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE FitPage(HWND page, HDC dc, int margin) {
  std::vector<HWND> controls;
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) controls.push_back(c);
  for (HWND control : controls) {
    RECT r = ChildRect(page, control);
    const int grow = NeededWidth(control, dc) - (r.right - r.left);
    if (grow <= 0) continue;
    const bool right = IsClass(control, "Static") && (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT;
    const int room = right ? std::clamp(static_cast<int>(r.left - margin / 2), 0, grow) : 0;
    const int pushed = grow - room;
    for (HWND other : controls) {
      if (other == control || pushed == 0) continue;
      RECT o = ChildRect(page, other);
      if (o.left >= r.right - 1 && o.top < r.bottom && o.bottom > r.top) {
        OffsetRect(&o, pushed, 0);
        MoveChild(other, o);
      }
    }
    r.left -= room;
    r.right += pushed;
    MoveChild(control, r);
  }
  SIZE need{0, 0};
  for (HWND control : controls) {
    const RECT r = ChildRect(page, control);
    need.cx = std::max<LONG>(need.cx, r.right + margin);
    need.cy = std::max<LONG>(need.cy, r.bottom + margin);
  }
  return need;
}

int FitButtons(HWND dialog, HDC dc, const std::vector<int>& ids, int margin, int limit) {
  int shift = 0;  // how far the buttons already widened push the next one left
  int left = limit;
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    HWND button = GetDlgItem(dialog, *id);
    if (!button) continue;
    RECT r = ChildRect(dialog, button);
    OffsetRect(&r, -shift, 0);
    // The frame and the focus rectangle on each side.
    const int grow = TextWidth(button, dc, DT_CALCRECT | DT_SINGLELINE) + 2 * margin - (r.right - r.left);
    if (grow > 0) {
      r.left -= grow;
      shift += grow;
    }
    MoveChild(button, r);
    left = std::min<int>(left, r.left);
  }
  return std::max(0, limit - left);
}

}  // namespace qv
