// The two links of the about window and the pointer: which line it is over, which lines need
// redrawing when that changes, what a press and a release do. One object per opening, so
// every opening starts with nothing hovered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace qv {

struct SkinDescription;

class AboutLinks {
 public:
  // The link lines as the last paint laid them out (about-window coordinates).
  void SetLines(const Rect& web, const Rect& mail);

  // The pointer moved to p. Returns the lines to redraw: each link whose hover state differs
  // from the one it was last redrawn for, once. In the hidden variant nothing is tracked.
  std::vector<Rect> PointerMoved(Point p, bool hidden);

  bool OverWeb() const { return overWeb_; }
  bool OverMail() const { return overMail_; }
  // A press anywhere but on a link closes the window.
  bool PressCloses() const { return !overWeb_ && !overMail_; }

  std::uint32_t WebColour(const SkinDescription& skin) const;
  std::uint32_t MailColour(const SkinDescription& skin) const;

 private:
  Rect web_;
  Rect mail_;
  bool overWeb_ = false;
  bool overMail_ = false;
  bool paintedOverWeb_ = false;
  bool paintedOverMail_ = false;
};

}  // namespace qv
