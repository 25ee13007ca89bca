// The link of the about window and the pointer: whether it is over the link line, whether the
// line needs redrawing when that changes, what a press does. One object per opening, so every
// opening starts with nothing hovered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace qv {

struct SkinDescription;

class AboutLinks {
 public:
  // The link line as the last paint laid it out (about-window coordinates).
  void SetLine(const Rect& help);

  // The pointer moved to p. Returns the lines to redraw: the link line when its hover state
  // differs from the one it was last redrawn for, once. In the hidden variant nothing is tracked.
  std::vector<Rect> PointerMoved(Point p, bool hidden);

  bool OverHelp() const { return overHelp_; }
  // A press anywhere but on the link closes the window.
  bool PressCloses() const { return !overHelp_; }

  std::uint32_t HelpColour(const SkinDescription& skin) const;

 private:
  Rect help_;
  bool overHelp_ = false;
  bool paintedOverHelp_ = false;
};

}  // namespace qv
