// The message panes' layout and drawing: word wrapping inside the pane rectangle, today
// markers as check images, links in their own colours, the line gradient, the scroll limit,
// pixel scrolling and link hover. Works on a MessagePane through the Surface port.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MessagePane.h"
#include "platform/Geometry.h"
#include "platform/Threads.h"

namespace qv {

class ReminderCore;
class Surface;
class WindowHost;

class PaneView {
 public:
  PaneView(ReminderCore& core, Surface& surface, FrameLock& lock, WindowHost& host)
      : core_(core), surface_(surface), lock_(lock), host_(host) {}

  // The line height kept from the skin font's metrics (ApplySkin measures it).
  void SetLineHeight(int h) { lineHeight_ = h; }
  int LineHeight() const { return lineHeight_; }

  // Draws the pane into CompositeSurface; returns the y below the last line drawn.
  int RenderPane(MessagePane& pane);
  // A new skin: the pixels drawn so far, and what was learnt of the backgrounds, are stale.
  void ForgetDrawnPixels() { drawn_.clear(); }
  // Sets the limit index and offset: the view whose last line ends on the bottom edge.
  void ComputeScrollLimit(MessagePane& pane);
  // Height of the logical line starting at s: its visual lines times the line height.
  int MeasureLine(const MessagePane& pane, int s);
  // The logical line of the pane shown at p, -1 where none is.
  int LineAtPoint(const MessagePane& pane, Point p);
  // Moves the view by d pixels (positive shows later text) and presents the pane.
  void ScrollPane(MessagePane& pane, int d);
  // Shows the link under point in OverColor, and the one that was under it in LinkColor.
  void UpdateLinkHover(MessagePane& pane, Point point);
  // The colour of the logical line starting at i, the lineCounter-th line of the text.
  std::uint32_t ComputeLineColour(const MessagePane& pane, int i, int lineCounter) const;

  // The pane, the up-arrow area and the down-arrow area, copied to the window.
  void PresentPane(const MessagePane& pane);
  Rect UpArrowArea(const MessagePane& pane) const;
  Rect DownArrowArea(const MessagePane& pane) const;

  // Breaks one visual line of text starting at i with the pen at x: returns the index where
  // the next visual line starts and whether the logical line has ended there.
  int BreakVisualLine(const std::string& text, int i, int x, int right, bool& endOfLine);

 private:
  // What CompositeSurface holds of a pane after its last full draw: a scroll by a few pixels
  // from there moves those pixels and draws only the rows it exposes.
  struct DrawnPane {
    const MessagePane* pane = nullptr;
    bool current = false;  // false once anything else drew over the pane
    std::string text;
    Rect rect;
    int lineHeight = 0;
    int topIndex = 0;
    int topOffset = 0;
    std::vector<int> hotSpots;  // marker positions of the check images drawn
    int plainBackground = -1;   // every column of the clean pane one colour; -1 not yet known
  };
  // Lays the pane out and draws what falls in the bands (apart, inside the pane rectangle).
  int RenderBands(MessagePane& pane, const std::vector<Rect>& bands);
  DrawnPane& Drawn(const MessagePane& pane);
  void RememberDrawn(const MessagePane& pane);
  bool PlainBackground(DrawnPane& drawn);
  // Draws the pane after a scroll that moved its text by `moved` pixels, from the pixels
  // already drawn when nothing else changed; false when only a full draw will do.
  bool RenderMoved(MessagePane& pane, int moved, int oldIndex, int oldOffset);
  void DrawTextRun(MessagePane& pane, int s, int e, int x, int y, std::uint32_t colour);
  // Draws text[s, e) at (x, y) clipped to the pane; returns its width.
  int DrawPiece(const MessagePane& pane, int s, int e, int x, int y, std::uint32_t colour);
  // A string in its colour, light text on a halo (skin/TextHalo.h).
  void DrawLegible(Point at, std::string_view text, const Rect& clip, std::uint32_t colour);
  int RunWidth(const std::string& text, int s, int e);
  void AddLinkPiece(MessagePane& pane, PaneLink& link, int s, int e, int x, int y);
  void DrawLinkPieces(const MessagePane& pane, const PaneLink& link, std::uint32_t colour);
  void DrawMasked(const Rect& target, Point mask, Point image);
  void DrawMaskedInBands(const Rect& target, Point mask, Point image);

  ReminderCore& core_;
  Surface& surface_;
  FrameLock& lock_;
  WindowHost& host_;
  int lineHeight_ = 0;
  // While a pane is drawn: the link a visual line ended in, and the next link to open.
  int openLink_ = -1;
  int nextLink_ = 0;
  std::vector<Rect> bands_;  // while a pane is drawn: the parts of it that are drawn
  std::vector<DrawnPane> drawn_;
};

}  // namespace qv
