// The about window's link hover and clicks.
#include "windows/about/AboutLinks.h"

#include "skin/SkinDescription.h"

namespace qv {

// Tracks whether the pointer is over one link rectangle, which each paint supplies, and derives
// the link's colour from that.
void AboutLinks::SetLine(const Rect& help) { help_ = help; }

std::vector<Rect> AboutLinks::PointerMoved(Point p, bool hidden) {
  std::vector<Rect> redraw;
  if (hidden) return redraw;
  overHelp_ = help_.Contains(p);
  // Compared with the state last reported, so moves within the line return nothing.
  if (overHelp_ != paintedOverHelp_) {
    redraw.push_back(help_);
    paintedOverHelp_ = overHelp_;
  }
  return redraw;
}

std::uint32_t AboutLinks::HelpColour(const SkinDescription& skin) const {
  return overHelp_ ? skin.OverColor : skin.LinkColor;
}

}  // namespace qv
