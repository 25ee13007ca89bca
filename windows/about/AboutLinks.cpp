// The about window's link hover and clicks.
#include "windows/about/AboutLinks.h"

#include "skin/SkinDescription.h"

namespace qv {

// Keeps two flags per link, the current hover that picks its colour and the hover it was last
// returned for, so a line comes back for redraw only when they differ.
void AboutLinks::SetLines(const Rect& web, const Rect& mail) {
  web_ = web;
  mail_ = mail;
}

std::vector<Rect> AboutLinks::PointerMoved(Point p, bool hidden) {
  std::vector<Rect> redraw;
  // Leaves the flags untouched, so an opening that is hidden throughout never counts as over a
  // link.
  if (hidden) return redraw;
  overWeb_ = web_.Contains(p);
  overMail_ = mail_.Contains(p);
  // Going straight from one link to the other returns both lines.
  if (overWeb_ != paintedOverWeb_) {
    redraw.push_back(web_);
    paintedOverWeb_ = overWeb_;
  }
  if (overMail_ != paintedOverMail_) {
    redraw.push_back(mail_);
    paintedOverMail_ = overMail_;
  }
  return redraw;
}

std::uint32_t AboutLinks::WebColour(const SkinDescription& skin) const {
  return overWeb_ ? skin.OverColor : skin.LinkColor;
}

std::uint32_t AboutLinks::MailColour(const SkinDescription& skin) const {
  return overMail_ ? skin.OverColor : skin.LinkColor;
}

}  // namespace qv
