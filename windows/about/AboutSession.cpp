// One opening of the about window.
#include "windows/about/AboutSession.h"

#include "ProgramVersion.h"
#include "engine/ReminderCore.h"

namespace qv {

AboutSession::AboutSession(ReminderCore& core)
    : core_(core), texts_(LoadAboutTexts(*core.Ports().strings, core.Text.LanguageInUse, QV_VERSION_TEXT)) {}

bool AboutSession::ShowsHiddenPicture() const { return qv::ShowsHiddenPicture(core_.TypedWord, core_.IsDefault != 0); }

std::vector<Rect> AboutSession::PointerMoved(Point p) { return links_.PointerMoved(p, ShowsHiddenPicture()); }

std::optional<HelpPage> AboutSession::ReleaseTarget() const {
  if (links_.OverHelp()) return HelpPageFor(core_);
  return std::nullopt;
}

void AboutSession::Closed() { core_.TypedWord.clear(); }

}  // namespace qv
