// GDI implementation of the main window's surfaces.
#include "platform/win32/Win32Surface.h"

#include <string>

#include "platform/win32/ObjectCount.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32SkinGdi.h"

namespace qv {

namespace {

// The panes' lines that a scroll step draws again at the band edges, of both panes, in their
// colours and their halos' and in the pieces links cut them into, fit many times over; a full
// draw of long panes may push out the oldest, which are rendered again when they come back.
constexpr std::size_t kRepeatedTexts = 48;
// A pane's line is never wider than its pane; anything wider is drawn directly, so that the
// texts kept take at most about ten megabytes (a few hundred kilobytes for the usual panes).
constexpr int kRepeatedWidth = 1024;
// Rows above and below a line in which its glyphs may still paint (accents above capitals).
constexpr int kGlyphMargin = 2;

}  // namespace

Win32Surface::Win32Surface(HWND window)
    : window_(window), repeatedStrip_(kGlyphMargin), repeatedTexts_(kRepeatedTexts, kRepeatedWidth) {}

bool Win32Surface::Create() {
  // The window class has its own device context (CS_OWNDC): it is taken once and kept, so that
  // presenting, many times a second, costs no GetDC/ReleaseDC pair.
  window_dc_ = GetDC(window_);
  composite_ = GdiMade(CreateCompatibleDC(window_dc_));
  clean_ = GdiMade(CreateCompatibleDC(window_dc_));
  if (!composite_ || !clean_) return false;
  SetBkMode(composite_, TRANSPARENT);
  return true;
}

void Win32Surface::Release() {
  tickerStrip_.Release();
  repeatedStrip_.Release();
  repeatedTexts_.Clear();
  compositeBitmap_.Restore();
  compositeFont_.Restore();
  cleanBitmap_.Restore();
  if (composite_) GdiGone(DeleteDC(composite_));
  if (clean_) GdiGone(DeleteDC(clean_));
  composite_ = clean_ = nullptr;
  for (HBITMAP* bitmap : {&workingPicture_, &cleanPicture_}) {
    if (*bitmap) GdiGone(DeleteObject(*bitmap));
    *bitmap = nullptr;
  }
  if (font_) GdiGone(DeleteObject(font_));
  font_ = nullptr;
  compositePixels_ = PixelRows{};
  if (window_dc_) ReleaseDC(window_, window_dc_);
  window_dc_ = nullptr;
  textColour_ = CLR_INVALID;
}

void Win32Surface::SelectSkin(const Picture& mainPicture, const FontRequest& request) {
  if (!composite_ || !clean_) return;
  HDC screen = GetDC(window_);
  PixelRows workingPixels;
  HBITMAP working = MakeSkinSection(screen, mainPicture, &workingPixels);
  HBITMAP clean = MakeSkinBitmap(screen, mainPicture);
  ReleaseDC(window_, screen);
  // A picture that cannot be made leaves the one before in place.
  if (working && clean) {
    compositeBitmap_.Select(composite_, working);
    cleanBitmap_.Select(clean_, clean);
    if (workingPicture_) GdiGone(DeleteObject(workingPicture_));
    if (cleanPicture_) GdiGone(DeleteObject(cleanPicture_));
    workingPicture_ = working;
    cleanPicture_ = clean;
    compositePixels_ = workingPixels;
    drawingPending_ = true;
  } else {
    if (working) GdiGone(DeleteObject(working));
    if (clean) GdiGone(DeleteObject(clean));
  }

  HFONT font = MakeSkinFont(request);
  if (font) {
    tickerStrip_.Forget();
    repeatedStrip_.Forget();
    repeatedTexts_.Clear();
    compositeFont_.Select(composite_, font);
    if (font_) GdiGone(DeleteObject(font_));
    font_ = font;
  }
  MeasureFont();
}

void Win32Surface::MeasureFont() {
  TEXTMETRICA metrics{};
  if (GetTextMetricsA(composite_, &metrics)) lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
  for (int c = 0; c < 256; ++c) {
    char one = static_cast<char>(c);
    SIZE size{};
    widths_[c] = GetTextExtentPoint32A(composite_, &one, 1, &size) ? size.cx : 0;
  }
}

void Win32Surface::Blit(const Rect& target, Point source, DWORD rop) {
  if (!composite_ || !clean_) return;
  BitBlt(composite_, target.left, target.top, target.Width(), target.Height(), clean_, source.x, source.y, rop);
  drawingPending_ = true;
}

void Win32Surface::Restore(const Rect& r) { Blit(r, Point{r.left, r.top}, SRCCOPY); }
void Win32Surface::CopyImage(const Rect& target, Point source) { Blit(target, source, SRCCOPY); }
void Win32Surface::AndImage(const Rect& target, Point source) { Blit(target, source, SRCAND); }
void Win32Surface::OrImage(const Rect& target, Point source) { Blit(target, source, SRCPAINT); }

void Win32Surface::ShiftRows(const Rect& r, int dy) {
  const int moved = r.Height() - (dy < 0 ? -dy : dy);
  if (!composite_ || moved <= 0) return;
  // A copy inside one bitmap: GDI orders the rows so that overlapping source and target agree.
  const int from = dy < 0 ? r.top - dy : r.top;
  BitBlt(composite_, r.left, from + dy, r.Width(), moved, composite_, r.left, from, SRCCOPY);
  drawingPending_ = true;
}

void Win32Surface::Present(const Rect& r) {
  if (!composite_ || !window_dc_) return;
  BitBlt(window_dc_, r.left, r.top, r.Width(), r.Height(), composite_, r.left, r.top, SRCCOPY);
  // A copy still queued must not see pixels blended after it.
  drawingPending_ = true;
}

void Win32Surface::DrawString(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
  if (!composite_ || text.empty()) return;
  // Only the characters that can reach the clip rectangle are handed to GDI: the ticker draws
  // a long text of which a few words show. One character more on each side keeps overhangs.
  size_t first = 0;
  int x = at.x;
  while (first + 1 < text.size() && x + CharWidth(static_cast<unsigned char>(text[first])) +
                                            CharWidth(static_cast<unsigned char>(text[first + 1])) <
                                        clip.left) {
    x += CharWidth(static_cast<unsigned char>(text[first]));
    ++first;
  }
  size_t last = first;
  for (int end = x; last < text.size() && end <= clip.right; ++last)
    end += CharWidth(static_cast<unsigned char>(text[last]));
  if (last < text.size()) ++last;
  COLORREF wanted = static_cast<COLORREF>(colour & 0xFFFFFF);
  if (wanted != textColour_) {
    SetTextColor(composite_, wanted);
    textColour_ = wanted;
  }
  const RECT area = ToRECT(clip);
  ExtTextOutA(composite_, x, at.y, ETO_CLIPPED, &area, text.data() + first, static_cast<UINT>(last - first), nullptr);
  drawingPending_ = true;
}

void Win32Surface::DrawMovingText(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
  if (!composite_ || text.empty()) return;
  const PixelRows* coverage =
      compositePixels_.bits ? tickerStrip_.Coverage(composite_, font_, text, TextWidth(text), lineHeight_) : nullptr;
  if (!coverage) {
    DrawString(at, text, clip, colour);
    return;
  }
  SyncPixels();
  BlendCoverage(compositePixels_, *coverage, Point{at.x - tickerStrip_.Pad(), at.y}, clip, colour);
}

void Win32Surface::DrawRepeatedText(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
  if (!composite_ || text.empty()) return;
  const KeptCoverage* kept = compositePixels_.bits ? RepeatedRendering(text, colour) : nullptr;
  if (!kept) {
    DrawString(at, text, clip, colour);
    return;
  }
  SyncPixels();
  BlendRendered(compositePixels_, kept->rows, Point{at.x - kept->origin.x, at.y - kept->origin.y}, clip, colour);
}

const KeptCoverage* Win32Surface::RepeatedRendering(std::string_view text, std::uint32_t colour) {
  // Kept per colour, drawn by the system on black and on white: the system's edges of dark
  // glyphs on light panes are not those of white ones on black, so one coverage for all colours
  // would draw the panes' text bolder than the system does.
  const std::uint32_t key = colour & 0xFFFFFF;
  if (const KeptCoverage* kept = repeatedTexts_.Find(text, key)) return kept;
  const int width = TextWidth(text);
  if (!repeatedTexts_.Fits(width + 2 * lineHeight_)) return nullptr;
  const PixelRows* rendered =
      repeatedStrip_.OnBlackAndWhite(composite_, font_, text, width, lineHeight_, static_cast<COLORREF>(key));
  return rendered ? repeatedTexts_.Keep(text, key, *rendered, repeatedStrip_.Origin()) : nullptr;
}

void Win32Surface::SyncPixels() {
  // The restores and blits before a blend must have reached the picture's memory.
  if (!drawingPending_) return;
  GdiFlush();
  drawingPending_ = false;
}

int Win32Surface::TextWidth(std::string_view text) {
  // The sum of the measured character widths: the same as GetTextExtentPoint32 for the
  // program's fonts, without a call into GDI for every animation step.
  int width = 0;
  for (char c : text) width += CharWidth(static_cast<unsigned char>(c));
  return width;
}

std::uint32_t Win32Surface::CleanPixel(Point p) {
  if (!clean_) return 0;
  COLORREF colour = GetPixel(clean_, p.x, p.y);
  return colour == CLR_INVALID ? 0 : static_cast<std::uint32_t>(colour);
}

}  // namespace qv
