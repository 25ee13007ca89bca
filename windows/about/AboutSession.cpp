// One opening of the about window.
#include "windows/about/AboutSession.h"

#include "engine/ReminderCore.h"

namespace qv {

AboutSession::AboutSession(ReminderCore& core)
    : core_(core), texts_(LoadAboutTexts(*core.Ports().strings, core.Language.Text.LanguageInUse)) {}

bool AboutSession::ShowsHiddenPicture() const {
  return qv::ShowsHiddenPicture(core_.TypedWord, core_.Settings.IsDefault);
}

std::vector<Rect> AboutSession::PointerMoved(Point p) { return links_.PointerMoved(p, ShowsHiddenPicture()); }

std::optional<std::string> AboutSession::ReleaseTarget() const {
  if (links_.OverWeb()) return texts_.webTarget;
  if (links_.OverMail()) return texts_.mailTarget;
  return std::nullopt;
}

void AboutSession::Closed() { core_.TypedWord.clear(); }

}  // namespace qv
