// One opening of the about window.
#include "windows/about/AboutSession.h"

#include "engine/ReminderCore.h"

namespace qv {

AboutSession::AboutSession(ReminderCore& core, std::string& typedWord)
    : core_(core),
      typedWord_(typedWord),
      texts_(LoadAboutTexts(*core.Ports().strings, core.Language.Text.LanguageInUse)) {}

bool AboutSession::ShowsHiddenPicture() const { return qv::ShowsHiddenPicture(typedWord_, core_.Settings.IsDefault); }

std::vector<Rect> AboutSession::PointerMoved(Point p) { return links_.PointerMoved(p, ShowsHiddenPicture()); }

std::optional<std::string> AboutSession::ReleaseTarget() const {
  if (links_.OverWeb()) return texts_.webTarget;
  if (links_.OverMail()) return texts_.mailTarget;
  return std::nullopt;
}

void AboutSession::Closed() { typedWord_.clear(); }

}  // namespace qv
