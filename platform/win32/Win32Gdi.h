// Small GDI helpers every window of the program shares: rectangles, a selection that is put back,
// the paint of a window through an off-screen picture, the small icons of the dialogs' buttons.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/Geometry.h"

namespace qv {

inline RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
inline Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

// Selects objects into a device context and puts back the one the first selection displaced,
// when it goes or is told to (a null object selects nothing).
class SelectedObject {
 public:
  SelectedObject() = default;
  SelectedObject(HDC dc, HGDIOBJ object) { Select(dc, object); }
  ~SelectedObject() { Restore(); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

  void Select(HDC dc, HGDIOBJ object) {
    if (!dc || !object) return;
    HGDIOBJ old = SelectObject(dc, object);
    if (!old_) {
      dc_ = dc;
      old_ = old;
    }
  }
  void Restore() {
    if (old_) SelectObject(dc_, old_);
    old_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// One WM_PAINT: draw gets the paint DC and the invalid rectangle between BeginPaint and EndPaint.
void PaintWindow(HWND hwnd, const std::function<void(HDC dc, const Rect& invalid)>& draw);
// Copies the invalid part of an image of the client area onto the paint DC.
void CopyInvalid(HDC dc, const Rect& invalid, HDC image);
// One WM_PAINT through a picture of the whole client area, so that nothing flickers: draw fills
// the picture (the screen DC is there to make compatible objects), then its invalid part is
// copied in one block.
void PaintBuffered(HWND hwnd, const std::function<void(HDC picture, HDC screen)>& draw);

// The 16 x 16 picture of an icon resource, for the icon buttons of the dialogs; the caller
// destroys it.
HICON LoadSmallIcon(HINSTANCE instance, int id);

}  // namespace qv
