// Layout, drawing and scrolling of a message pane.
#include "app/logic/PaneView.h"

#include <algorithm>

#include "engine/ReminderCore.h"
#include "platform/Surface.h"
#include "platform/WindowHost.h"
#include "skin/TextHalo.h"

namespace qv {
namespace {

bool IsMarker(char c) { return c == '+' || c == '-'; }

// The rows a glyph may paint above or below its own line (accents above capitals, antialiased
// edges; the halo of light text lies within it).
constexpr int kGlyphReach = 2;

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

}  // namespace

Rect PaneView::UpArrowArea(const MessagePane& pane) const {
  const Rect& image = core_.Skin.Model.ArrowUpImage;
  return Rect{pane.arrowUp.x, pane.arrowUp.y, pane.arrowUp.x + image.Width(), pane.arrowUp.y + image.Height()};
}

Rect PaneView::DownArrowArea(const MessagePane& pane) const {
  const Rect& image = core_.Skin.Model.ArrowDownImage;
  return Rect{pane.arrowDown.x, pane.arrowDown.y, pane.arrowDown.x + image.Width(), pane.arrowDown.y + image.Height()};
}

int PaneView::BreakVisualLine(const std::string& text, int i, int x, int right, bool& endOfLine) {
  const int n = static_cast<int>(text.size());
  // An empty logical line (or the end of a text without its last CR LF) is an empty visual
  // line; the composer never writes one, but the break must not run into the next line.
  if (i >= n || text[i] == '\r') {
    endOfLine = true;
    return i;
  }
  const int start = i;
  int lastSpace = -1;
  int width = 0;
  do {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' && i != start) lastSpace = i;
    width += surface_.CharWidth(c);
    ++i;
    endOfLine = i >= n || text[i] == '\r';
  } while (!(x + width > right || endOfLine));
  // The next visual line begins with the space the line was broken at.
  if (lastSpace != -1 && !endOfLine) i = lastSpace;
  return i;
}

int PaneView::RunWidth(const std::string& text, int s, int e) {
  int width = 0;
  for (int k = s; k < e; ++k) width += surface_.CharWidth(static_cast<unsigned char>(text[k]));
  return width;
}

int PaneView::DrawPiece(const MessagePane& pane, int s, int e, int x, int y, std::uint32_t colour) {
  if (e <= s) return 0;
  // Only a line that can reach a band is handed to the surface, once for each band it reaches.
  std::string_view run(pane.text.data() + s, static_cast<size_t>(e - s));
  for (const Rect& band : bands_)
    if (y + lineHeight_ + kGlyphReach > band.top && y - kGlyphReach < band.bottom)
      DrawLegible(Point{x, y}, run, band, colour);
  return RunWidth(pane.text, s, e);
}

void PaneView::DrawLegible(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) {
  if (NeedsHalo(colour)) {
    for (const auto& offset : kHaloOffsets)
      surface_.DrawRepeatedText(Point{at.x + offset[0], at.y + offset[1]}, text, clip, kHaloColour);
  }
  surface_.DrawRepeatedText(at, text, clip, colour);
}

void PaneView::AddLinkPiece(MessagePane& pane, PaneLink& link, int s, int e, int x, int y) {
  int width = RunWidth(pane.text, s, e);
  link.pieces.push_back(LinkPiece{Rect{x, y, x + width, y + lineHeight_}, pane.text.substr(s, e - s)});
}

void PaneView::DrawTextRun(MessagePane& pane, int s, int e, int x, int y, std::uint32_t colour) {
  const std::uint32_t linkColour = core_.Skin.Model.LinkColor;
  if (pane.links.empty()) {
    DrawPiece(pane, s, e, x, y, colour);
    return;
  }
  const int linkCount = static_cast<int>(pane.links.size());
  for (;;) {
    if (openLink_ != -1) {
      PaneLink& link = pane.links[openLink_];
      const int end = std::max(link.end, s);  // a link ending before the run closes at once
      if (e < end) {
        AddLinkPiece(pane, link, s, e, x, y);
        DrawPiece(pane, s, e, x, y, linkColour);
        return;  // the link stays open into the next visual line
      }
      if (e > end) {
        AddLinkPiece(pane, link, s, end, x, y);
        x += DrawPiece(pane, s, end, x, y, linkColour);
        nextLink_ = openLink_ + 1;
        openLink_ = -1;
        s = end;
        continue;
      }
      AddLinkPiece(pane, link, s, e, x, y);
      nextLink_ = openLink_ + 1;
      openLink_ = -1;
      DrawPiece(pane, s, e, x, y, linkColour);
      return;
    }
    if (nextLink_ < linkCount && pane.links[nextLink_].start < e) {
      openLink_ = nextLink_;
      int start = pane.links[nextLink_].start;
      if (s < start) {
        x += DrawPiece(pane, s, start, x, y, colour);
        s = start;
      }
      continue;
    }
    DrawPiece(pane, s, e, x, y, colour);
    return;
  }
}

void PaneView::DrawMasked(const Rect& target, Point mask, Point image) {
  surface_.AndImage(target, mask);
  surface_.OrImage(target, image);
}

// A check image inside the pane: only its parts in the bands are drawn.
void PaneView::DrawMaskedInBands(const Rect& target, Point mask, Point image) {
  for (const Rect& band : bands_) {
    const Rect part{std::max(target.left, band.left), std::max(target.top, band.top),
                    std::min(target.right, band.right), std::min(target.bottom, band.bottom)};
    if (part.left >= part.right || part.top >= part.bottom) continue;
    const int dx = part.left - target.left;
    const int dy = part.top - target.top;
    DrawMasked(part, Point{mask.x + dx, mask.y + dy}, Point{image.x + dx, image.y + dy});
  }
}

PaneView::DrawnPane& PaneView::Drawn(const MessagePane& pane) {
  for (DrawnPane& drawn : drawn_)
    if (drawn.pane == &pane) return drawn;
  drawn_.push_back(DrawnPane{});
  drawn_.back().pane = &pane;
  return drawn_.back();
}

void PaneView::RememberDrawn(const MessagePane& pane) {
  DrawnPane& drawn = Drawn(pane);
  if (drawn.rect != pane.rect) drawn.plainBackground = -1;
  drawn.current = true;
  drawn.text = pane.text;
  drawn.rect = pane.rect;
  drawn.lineHeight = lineHeight_;
  drawn.topIndex = pane.topIndex;
  drawn.topOffset = pane.topOffset;
  drawn.hotSpots.clear();
  for (const CheckHotSpot& spot : pane.hotSpots) drawn.hotSpots.push_back(spot.markerPosition);
}

bool PaneView::PlainBackground(DrawnPane& drawn) {
  // Moved pixels carry their background along: that is only right where the clean picture
  // repeats from row to row. Asked once per skin and pane.
  if (drawn.plainBackground < 0) {
    const Rect& r = drawn.rect;
    bool plain = true;
    for (int x = r.left; x < r.right && plain; ++x) {
      const std::uint32_t first = surface_.CleanPixel(Point{x, r.top});
      for (int y = r.top + 1; y < r.bottom && plain; ++y) plain = surface_.CleanPixel(Point{x, y}) == first;
    }
    drawn.plainBackground = plain ? 1 : 0;
  }
  return drawn.plainBackground == 1;
}

bool PaneView::RenderMoved(MessagePane& pane, int moved, int oldIndex, int oldOffset) {
  DrawnPane& drawn = Drawn(pane);
  const Rect& r = pane.rect;
  const int distance = moved < 0 ? -moved : moved;
  if (!drawn.current || distance == 0 || distance >= r.Height() || drawn.rect != r || drawn.lineHeight != lineHeight_ ||
      drawn.topIndex != oldIndex || drawn.topOffset != oldOffset || drawn.text != pane.text)
    return false;
  if (!PlainBackground(drawn)) return false;
  // Besides the rows the move exposed, a few rows at both edges are drawn again: a line that
  // starts or stops being drawn there may have painted a little past its own rows.
  const int top = kGlyphReach + (moved < 0 ? distance : 0);
  const int bottom = kGlyphReach + (moved > 0 ? distance : 0);
  if (top + bottom >= r.Height()) return false;
  std::vector<Rect> bands{Rect{r.left, r.top, r.right, r.top + top},
                          Rect{r.left, r.bottom - bottom, r.right, r.bottom}};
  // An arrow drawn over the text moved with it: its columns are drawn again as far as it
  // moved, below the edge rows already in the list.
  for (const Rect& arrow : {UpArrowArea(pane), DownArrowArea(pane)}) {
    if (!Overlap(arrow, r)) continue;
    const Rect band{std::max(arrow.left, r.left), std::max(arrow.top - distance, r.top + top),
                    std::min(arrow.right, r.right), std::min(arrow.bottom + distance, r.bottom - bottom)};
    if (band.top >= band.bottom) continue;
    if (bands.size() == 3 && Overlap(bands[2], band)) return false;
    bands.push_back(band);
  }
  const std::vector<int> before = drawn.hotSpots;
  surface_.ShiftRows(r, -moved);
  RenderBands(pane, bands);
  // A check image shows only while it is whole: one that came in or went out at an edge
  // needs the full draw.
  bool sameImages = pane.hotSpots.size() == before.size();
  for (size_t k = 0; sameImages && k < before.size(); ++k) sameImages = pane.hotSpots[k].markerPosition == before[k];
  if (!sameImages) return false;
  RememberDrawn(pane);
  return true;
}

int PaneView::RenderPane(MessagePane& pane) {
  FrameGuard guard(lock_);
  const int y = RenderBands(pane, {pane.rect});
  RememberDrawn(pane);
  return y;
}

int PaneView::RenderBands(MessagePane& pane, const std::vector<Rect>& bands) {
  const SkinDescription& skin = core_.Skin.Model;
  bands_ = bands;
  for (PaneLink& link : pane.links) link.pieces.clear();
  pane.hotSpots.clear();
  for (const Rect& band : bands) surface_.Restore(band);
  surface_.Restore(UpArrowArea(pane));
  surface_.Restore(DownArrowArea(pane));

  openLink_ = -1;
  nextLink_ = 0;
  for (const PaneLink& link : pane.links)
    if (link.start < pane.topIndex) ++nextLink_;

  const std::string& text = pane.text;
  const int n = static_cast<int>(text.size());
  const int h = lineHeight_;
  int y = pane.rect.top + pane.topOffset;
  if (text.empty()) {
    pane.moreAbove = pane.moreBelow = false;
    surface_.Flush();
    return y;
  }
  const int top = std::clamp(pane.topIndex, 0, n);
  pane.lineCounter = static_cast<int>(std::count(text.begin(), text.begin() + top, '\r'));
  int i = top;
  int x = pane.rect.left;
  while (i < n) {
    openLink_ = -1;
    std::uint32_t colour = ComputeLineColour(pane, i, pane.lineCounter);
    ++pane.lineCounter;

    if (IsMarker(text[i])) {
      const bool ticked = text[i] == '+';
      const Rect& image = ticked ? skin.CheckRectangle : skin.UncheckRectangle;
      const Point mask = ticked ? skin.CheckMaskPoint : skin.UncheckMaskPoint;
      const int imageTop = y + (h - image.Height()) / 2;
      if (imageTop >= pane.rect.top && imageTop + image.Height() <= pane.rect.bottom) {
        Rect target{x, imageTop, x + image.Width(), imageTop + image.Height()};
        DrawMaskedInBands(target, mask, Point{image.left, image.top});
        pane.hotSpots.push_back(CheckHotSpot{i, target});
      }
      x += image.Width();
      ++i;
    }

    for (;;) {
      const int start = i;
      bool endOfLine = false;
      i = BreakVisualLine(text, i, x, pane.rect.right, endOfLine);
      DrawTextRun(pane, start, i, x, y, colour);
      x = pane.rect.left;
      y += h;
      if (y >= pane.rect.bottom) {
        if (pane.topIndex != 0 || pane.topOffset != 0) {
          DrawMasked(UpArrowArea(pane), skin.ArrowUpMaskPoint, Point{skin.ArrowUpImage.left, skin.ArrowUpImage.top});
          pane.moreAbove = true;
        } else {
          pane.moreAbove = false;
        }
        // The last line ending exactly on the bottom edge leaves nothing below.
        if (endOfLine && i + 2 >= n && y == pane.rect.bottom) {
          pane.moreBelow = false;
        } else {
          DrawMasked(DownArrowArea(pane), skin.ArrowDownMaskPoint,
                     Point{skin.ArrowDownImage.left, skin.ArrowDownImage.top});
          pane.moreBelow = true;
        }
        surface_.Flush();
        return y;
      }
      pane.moreAbove = pane.moreBelow = false;
      if (endOfLine) {
        i += 2;  // past CR LF
        break;
      }
    }
  }
  surface_.Flush();
  return y;
}

std::uint32_t PaneView::ComputeLineColour(const MessagePane& pane, int i, int lineCounter) const {
  const SkinDescription& skin = core_.Skin.Model;
  // A line the composer did not make (none stands beside it) takes the skin's colours.
  const PaneLine line = lineCounter >= 0 && lineCounter < static_cast<int>(pane.lines.size())
                            ? pane.lines[static_cast<size_t>(lineCounter)]
                            : PaneLine{};
  LineColour entry;
  if (line.file >= 0 && line.file < static_cast<int>(pane.colourEntries.size())) {
    entry = pane.colourEntries[static_cast<size_t>(line.file)];
  }
  const std::uint32_t base = (entry.base & kSkinColour) ? skin.MainTextColor : entry.base;
  const std::uint32_t highlight = (entry.highlight & kSkinColour) ? skin.TodayTextColor : entry.highlight;
  const std::string& text = pane.text;
  if (i >= 0 && i < static_cast<int>(text.size()) && IsMarker(text[i])) return highlight;
  if (!core_.Settings.Gradient) return base;

  // Yesterday's lines are a day away, as tomorrow's are.
  const int days = line.dayOffset == -1 ? 1 : line.dayOffset;
  // Without a period there is no distance to grade by: such a file's lines keep their colour.
  const int period = entry.period;
  if (period <= 0) return base;
  const int f = days != 0 ? days : period;
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int t = Channel(base, shift);
    const int s = Channel(highlight, shift);
    const int m = t + (s - t) / 2;
    long long c = m + static_cast<long long>(t - m) * f / period;
    // Lines beyond the period (thousand-day counts) would run past the base colour; keep the
    // channel a channel.
    c = std::clamp<long long>(c, 0, 255);
    result |= static_cast<std::uint32_t>(c) << shift;
  }
  return result;
}

int PaneView::LineAtPoint(const MessagePane& pane, Point p) {
  FrameGuard guard(lock_);
  const std::string& text = pane.text;
  if (!pane.rect.Contains(p) || pane.topIndex < 0 || static_cast<size_t>(pane.topIndex) >= text.size()) return -1;
  int index = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos && at < static_cast<size_t>(pane.topIndex);
       at = text.find("\r\n", at + 2)) {
    ++index;
  }
  int y = pane.rect.top + pane.topOffset;
  for (size_t s = static_cast<size_t>(pane.topIndex); s < text.size() && y < pane.rect.bottom; ++index) {
    y += MeasureLine(pane, static_cast<int>(s));
    if (p.y < y) return index;
    const size_t end = text.find("\r\n", s);
    if (end == std::string::npos) break;
    s = end + 2;
  }
  return -1;
}

int PaneView::MeasureLine(const MessagePane& pane, int s) {
  FrameGuard guard(lock_);
  const SkinDescription& skin = core_.Skin.Model;
  const std::string& text = pane.text;
  int x = pane.rect.left;
  if (s >= 0 && s < static_cast<int>(text.size())) {
    if (text[s] == '+') {
      x += skin.CheckRectangle.Width();
      ++s;
    } else if (text[s] == '-') {
      x += skin.UncheckRectangle.Width();
      ++s;
    }
  }
  int lines = 0;
  bool endOfLine = false;
  do {
    s = BreakVisualLine(text, s, x, pane.rect.right, endOfLine);
    ++lines;
    x = pane.rect.left;
  } while (!endOfLine);
  return lines * lineHeight_;
}

void PaneView::ComputeScrollLimit(MessagePane& pane) {
  FrameGuard guard(lock_);
  const std::string& text = pane.text;
  if (text.empty()) return;
  const int height = pane.rect.Height();
  int sum = 0;
  int end = static_cast<int>(text.size());
  int start = 0;
  do {
    // The line before `end`: it starts after the last LF in text[0, end - 2).
    start = 0;
    if (end - 3 >= 0) {
      size_t lf = text.rfind('\n', static_cast<size_t>(end - 3));
      if (lf != std::string::npos) start = static_cast<int>(lf) + 1;
    }
    sum += MeasureLine(pane, start);
    end = start;
  } while (sum < height && start != 0);
  pane.limitIndex = start;
  pane.limitOffset = height - sum > 0 ? 0 : height - sum;
}

void PaneView::ScrollPane(MessagePane& pane, int d) {
  FrameGuard guard(lock_);
  const std::string& text = pane.text;
  if (d == 0 || text.empty()) return;
  const int n = static_cast<int>(text.size());
  int top = pane.topIndex;
  const int oldIndex = pane.topIndex;
  const int oldOffset = pane.topOffset;
  int moved = d;  // the distance the text moved; 0 where a limit cut it short
  if (d > 0) {
    int acc = MeasureLine(pane, top) + pane.topOffset;
    int prev = pane.topOffset;
    bool pastEnd = false;
    while (acc < d) {
      size_t lf = text.find('\n', static_cast<size_t>(top));
      if (lf == std::string::npos || static_cast<int>(lf) == n - 1) {
        pastEnd = true;  // a distance beyond the last line ends at the limit
        break;
      }
      prev = acc;
      top = static_cast<int>(lf) + 1;
      acc = prev + MeasureLine(pane, top);
    }
    if (pastEnd) {
      moved = 0;
      pane.topIndex = pane.limitIndex;
      pane.topOffset = pane.limitOffset;
    } else {
      pane.topIndex = top;
      pane.topOffset = prev - d;
    }
    if (pane.topIndex > pane.limitIndex) {
      moved = 0;
      pane.topIndex = pane.limitIndex;
      pane.topOffset = pane.limitOffset;
    } else if (pane.topIndex == pane.limitIndex && pane.topOffset < pane.limitOffset) {
      moved = 0;
      pane.topOffset = pane.limitOffset;
    }
  } else {
    const int distance = -d;
    int hidden = -pane.topOffset;
    while (hidden < distance && top != 0) {
      // The previous logical line starts after the last LF before the one that ends it.
      size_t lf = top >= 2 ? text.rfind('\n', static_cast<size_t>(top - 2)) : std::string::npos;
      top = lf == std::string::npos ? 0 : static_cast<int>(lf) + 1;
      hidden += MeasureLine(pane, top);
    }
    pane.topIndex = top;
    pane.topOffset = distance - hidden > 0 ? 0 : distance - hidden;
    if (distance - hidden > 0) moved = 0;
  }
  if (!RenderMoved(pane, moved, oldIndex, oldOffset)) RenderPane(pane);
  pane.hoveredLink = -1;
  UpdateLinkHover(pane, host_.CursorInClient());
  PresentPane(pane);
}

void PaneView::PresentPane(const MessagePane& pane) {
  FrameGuard guard(lock_);
  surface_.Present(pane.rect);
  surface_.Present(UpArrowArea(pane));
  surface_.Present(DownArrowArea(pane));
  surface_.Flush();
}

void PaneView::DrawLinkPieces(const MessagePane& pane, const PaneLink& link, std::uint32_t colour) {
  Drawn(pane).current = false;  // drawn twice over, the glyphs are not what one draw gives
  for (const LinkPiece& piece : link.pieces) {
    // Drawn over the same glyphs without restoring the background.
    DrawLegible(Point{piece.rect.left, piece.rect.top}, piece.text, pane.rect, colour);
    surface_.Present(Rect{piece.rect.left - 1, piece.rect.top - 1, piece.rect.right + 1, piece.rect.bottom + 1});
  }
  surface_.Flush();
}

void PaneView::UpdateLinkHover(MessagePane& pane, Point point) {
  FrameGuard guard(lock_);
  if (pane.links.empty()) return;
  const int count = static_cast<int>(pane.links.size());
  auto under = [&](const PaneLink& link) {
    return std::any_of(link.pieces.begin(), link.pieces.end(),
                       [&](const LinkPiece& piece) { return piece.rect.Contains(point); });
  };
  if (pane.hoveredLink >= 0 && pane.hoveredLink < count) {
    if (under(pane.links[pane.hoveredLink])) return;
    const int left = pane.hoveredLink;
    pane.hoveredLink = -1;
    if (NeedsHalo(core_.Skin.Model.OverColor)) {
      // The halo lies on the background around the glyphs: the pane is drawn anew.
      RenderPane(pane);
      PresentPane(pane);
    } else {
      DrawLinkPieces(pane, pane.links[left], core_.Skin.Model.LinkColor);
    }
  }
  pane.hoveredLink = -1;
  for (int k = 0; k < count; ++k) {
    if (under(pane.links[k])) {
      pane.hoveredLink = k;
      DrawLinkPieces(pane, pane.links[k], core_.Skin.Model.OverColor);
      return;
    }
  }
}

}  // namespace qv
