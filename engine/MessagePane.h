// A message pane: the content the composer fills and the view state the pane logic keeps.
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace qv {

// Colours are 24-bit RGB with red in the low byte; bit 24 set means "the skin's colour".
inline constexpr unsigned kSkinColour = 1u << 24;

struct LineColour {
  unsigned base = kSkinColour;       // other lines; skin: MainTextColor
  unsigned highlight = kSkinColour;  // today lines; skin: TodayTextColor
  int period = 0;
};

// The part of a link drawn on one visual line.
struct LinkPiece {
  Rect rect;
  std::string text;
};

struct PaneLink {
  int start = 0;  // character positions in the pane text, end exclusive
  int end = 0;
  std::string target;
  std::vector<LinkPiece> pieces;  // filled while drawing
};

struct CheckHotSpot {
  int markerPosition = 0;
  Rect rect;
};

// What the composer knows of one logical line of the pane text.
struct PaneLine {
  int file = -1;          // the file of the list it came from, and so its colour entry; -1 none
  int dayOffset = 0;      // days from today to the date it announces, -1 for yesterday
  int todayEntry = -1;    // a today line: the index of its TodayEntry
  int sourceOffset = -1;  // of its entry line's first byte in the file, to change or remove it
  unsigned lineHash = 0;  // LineHash of that line as read, to see that it still stands there
};

struct MessagePane {
  // Content. The text is what the pane shows and what the marks are read from; lines stand
  // beside it, one for each of its logical lines.
  std::string text;  // logical lines ended by CR LF; '+'/'-' marks today lines
  std::vector<PaneLink> links;
  std::vector<PaneLine> lines;
  std::vector<LineColour> colourEntries;  // one per file of the list

  // View.
  Rect rect;
  Point arrowUp;
  Point arrowDown;
  int topIndex = 0;
  int topOffset = 0;  // <= 0
  int limitIndex = 0;
  int limitOffset = 0;
  bool moreAbove = false;
  bool moreBelow = false;
  std::vector<CheckHotSpot> hotSpots;
  int hoveredLink = -1;
  int lineCounter = 0;
};

}  // namespace qv
