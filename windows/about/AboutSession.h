// One opening of the about window over the settings, the language, the word typed on the main
// window and the help page its link opens: its texts, the link under the pointer, what a press
// and a release do, and what closing uses up. The Win32 half makes one when the system window is
// created and drops it when the window is gone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/HelpPage.h"
#include "platform/Geometry.h"
#include "windows/about/AboutLayout.h"
#include "windows/about/AboutLinks.h"

namespace qv {

class StringSource;
struct LanguageState;
struct Settings;

class AboutSession {
 public:
  AboutSession(const StringSource& strings, const LanguageState& language, const Settings& settings,
               std::string& typedWord, HelpPage help);

  const AboutTexts& Texts() const { return texts_; }
  AboutLinks& Links() { return links_; }
  const AboutLinks& Links() const { return links_; }

  // The evening picture in place of the texts: the trigger word typed, the built-in skin in use.
  bool ShowsHiddenPicture() const;
  // The lines to redraw after the pointer moved to p.
  std::vector<Rect> PointerMoved(Point p);
  // A press anywhere but on the link closes the window.
  bool PressCloses() const { return links_.PressCloses(); }
  // The page a release opens: the help page in the interface's language, when the pointer is
  // over the link.
  std::optional<HelpPage> ReleaseTarget() const;
  // The window closes: whatever was typed before this opening is used up, trigger word or not.
  void Closed();

 private:
  const Settings& settings_;
  std::string& typedWord_;
  HelpPage help_;
  AboutTexts texts_;
  AboutLinks links_;
};

}  // namespace qv
