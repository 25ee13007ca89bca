// One opening of the about window.
#include "windows/about/AboutSession.h"

#include "ProgramVersion.h"
#include "engine/LanguageState.h"
#include "engine/Settings.h"

namespace qv {

// One opening's state: the texts are loaded once here, while settings and typed word stay
// references that must outlive the session and are read afresh at each call.
AboutSession::AboutSession(const StringSource& strings, const LanguageState& language, const Settings& settings,
                           std::string& typedWord, HelpPage help)
    : settings_(settings),
      typedWord_(typedWord),
      help_(std::move(help)),
      texts_(LoadAboutTexts(strings, language.Text.LanguageInUse, QV_VERSION_TEXT)) {}

bool AboutSession::ShowsHiddenPicture() const { return qv::ShowsHiddenPicture(typedWord_, settings_.IsDefault); }

std::vector<Rect> AboutSession::PointerMoved(Point p) { return links_.PointerMoved(p, ShowsHiddenPicture()); }

// Goes by the last tracked pointer move, not by where the button was released.
std::optional<HelpPage> AboutSession::ReleaseTarget() const {
  if (links_.OverHelp()) return help_;
  return std::nullopt;
}

// Empties the caller's own string, so the next opening starts without the word.
void AboutSession::Closed() { typedWord_.clear(); }

}  // namespace qv
