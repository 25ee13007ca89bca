// The shared GDI helpers.
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/ObjectCount.h"

namespace qv {

void PaintWindow(HWND hwnd, const std::function<void(HDC dc, const Rect& invalid)>& draw) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) draw(dc, ToRect(ps.rcPaint));
  EndPaint(hwnd, &ps);
}

void CopyInvalid(HDC dc, const Rect& invalid, HDC image) {
  // Source and target share the same coordinates, so the image must start at the client area's
  // origin.
  BitBlt(dc, invalid.left, invalid.top, invalid.Width(), invalid.Height(), image, invalid.left, invalid.top, SRCCOPY);
}

void PaintBuffered(HWND hwnd, const std::function<void(HDC picture, HDC screen)>& draw) {
  PaintWindow(hwnd, [&](HDC screen, const Rect& invalid) {
    RECT client;
    GetClientRect(hwnd, &client);
    HDC picture = GdiMade(CreateCompatibleDC(screen));
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would lose the colours.
    HBITMAP face = GdiMade(CreateCompatibleBitmap(screen, client.right, client.bottom));
    if (picture && face) {
      // Goes at the end of this block and puts the old bitmap back, since face must not be deleted
      // while it is selected.
      SelectedObject faceIn(picture, face);
      draw(picture, screen);
      CopyInvalid(screen, invalid, picture);
    }
    if (face) GdiGone(DeleteObject(face));
    if (picture) GdiGone(DeleteDC(picture));
  });
}

HICON LoadSmallIcon(HINSTANCE instance, int id) {
  return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

}  // namespace qv
