// Layout, drawing and scrolling of a message pane.
#include "app/logic/PaneView.h"

#include <algorithm>

#include "engine/ReminderCore.h"
#include "platform/Surface.h"
#include "platform/WindowHost.h"

namespace qv {
namespace {

bool IsMarker(char c) { return c == '+' || c == '-'; }

// False for a position past the end: a last line of one character has no "1 " after its
// first two.
bool StartsWithAt(const std::string& text, size_t i, std::string_view word) {
  return !word.empty() && i <= text.size() && text.compare(i, word.size(), word) == 0;
}

// The decimal digits at p as a number; none give 0.
int DigitsAt(const std::string& text, size_t p) {
  int n = 0;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
    if (n > 100000) break;  // far beyond any day count; keeps the arithmetic in range
    n = n * 10 + (text[p] - '0');
  }
  return n;
}

int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

}  // namespace

Rect PaneView::UpArrowArea(const MessagePane& pane) const {
  const Rect& image = core_.SkinModel.ArrowUpImage;
  return Rect{pane.arrowUp.x, pane.arrowUp.y, pane.arrowUp.x + image.Width(), pane.arrowUp.y + image.Height()};
}

Rect PaneView::DownArrowArea(const MessagePane& pane) const {
  const Rect& image = core_.SkinModel.ArrowDownImage;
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
  std::string_view run(pane.text.data() + s, static_cast<size_t>(e - s));
  surface_.DrawString(Point{x, y}, run, pane.rect, colour);
  return RunWidth(pane.text, s, e);
}

void PaneView::AddLinkPiece(MessagePane& pane, PaneLink& link, int s, int e, int x, int y) {
  int width = RunWidth(pane.text, s, e);
  link.pieces.push_back(LinkPiece{Rect{x, y, x + width, y + lineHeight_}, pane.text.substr(s, e - s)});
}

void PaneView::DrawTextRun(MessagePane& pane, int s, int e, int x, int y, std::uint32_t colour) {
  const std::uint32_t linkColour = core_.SkinModel.LinkColor;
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

int PaneView::RenderPane(MessagePane& pane) {
  FrameGuard guard(lock_);
  const SkinDescription& skin = core_.SkinModel;
  for (PaneLink& link : pane.links) link.pieces.clear();
  pane.hotSpots.clear();
  surface_.Restore(pane.rect);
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
        DrawMasked(target, mask, Point{image.left, image.top});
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
  const SkinDescription& skin = core_.SkinModel;
  LineColour entry;  // a line without an entry takes the skin's colours
  if (lineCounter >= 0 && lineCounter < static_cast<int>(pane.lineColourIndices.size())) {
    int k = pane.lineColourIndices[lineCounter];
    if (k >= 0 && k < static_cast<int>(pane.colourEntries.size())) entry = pane.colourEntries[k];
  }
  const std::uint32_t base = (entry.base & kSkinColour) ? skin.MainTextColor : entry.base;
  const std::uint32_t highlight = (entry.highlight & kSkinColour) ? skin.TodayTextColor : entry.highlight;
  const std::string& text = pane.text;
  if (i >= 0 && i < static_cast<int>(text.size()) && IsMarker(text[i])) return highlight;
  if (!core_.Gradient) return base;

  const EngineWords& words = core_.Words;
  int days = 0;
  if (StartsWithAt(text, i, words.Yesterday) || StartsWithAt(text, i, words.Tomorrow) ||
      StartsWithAt(text, static_cast<size_t>(i) + 2, "1 ")) {
    days = 1;
  } else {
    size_t p = core_.ShortFormat ? static_cast<size_t>(i) + 2 : static_cast<size_t>(i) + words.In.size() + 1;
    days = DigitsAt(text, p);
  }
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

int PaneView::MeasureLine(const MessagePane& pane, int s) {
  FrameGuard guard(lock_);
  const SkinDescription& skin = core_.SkinModel;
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
      pane.topIndex = pane.limitIndex;
      pane.topOffset = pane.limitOffset;
    } else {
      pane.topIndex = top;
      pane.topOffset = prev - d;
    }
    if (pane.topIndex > pane.limitIndex) {
      pane.topIndex = pane.limitIndex;
      pane.topOffset = pane.limitOffset;
    } else if (pane.topIndex == pane.limitIndex && pane.topOffset < pane.limitOffset) {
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
  }
  RenderPane(pane);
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
  for (const LinkPiece& piece : link.pieces) {
    // Drawn over the same glyphs without restoring the background.
    surface_.DrawString(Point{piece.rect.left, piece.rect.top}, piece.text, pane.rect, colour);
    surface_.Present(piece.rect);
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
    DrawLinkPieces(pane, pane.links[pane.hoveredLink], core_.SkinModel.LinkColor);
  }
  pane.hoveredLink = -1;
  for (int k = 0; k < count; ++k) {
    if (under(pane.links[k])) {
      pane.hoveredLink = k;
      DrawLinkPieces(pane, pane.links[k], core_.SkinModel.OverColor);
      return;
    }
  }
}

}  // namespace qv
