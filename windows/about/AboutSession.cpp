// One opening of the about window.
#include "windows/about/AboutSession.h"

#include "engine/LanguageState.h"
#include "engine/Settings.h"

namespace qv {

AboutSession::AboutSession(const StringSource& strings, const LanguageState& language, const Settings& settings,
                           std::string& typedWord)
    : settings_(settings), typedWord_(typedWord), texts_(LoadAboutTexts(strings, language.Text.LanguageInUse)) {}

bool AboutSession::ShowsHiddenPicture() const { return qv::ShowsHiddenPicture(typedWord_, settings_.IsDefault); }

std::vector<Rect> AboutSession::PointerMoved(Point p) { return links_.PointerMoved(p, ShowsHiddenPicture()); }

std::optional<std::string> AboutSession::ReleaseTarget() const {
  if (links_.OverWeb()) return texts_.webTarget;
  if (links_.OverMail()) return texts_.mailTarget;
  return std::nullopt;
}

void AboutSession::Closed() { typedWord_.clear(); }

}  // namespace qv
