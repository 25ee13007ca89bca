// WindowSession: what the main window keeps for one run and never stores — the word typed on
// it, the compact line format it switches, the ticker, and the panes' one-line summaries. The
// main window owns it; the about window reads and uses up the typed word.
#pragma once

#include <string>

#include "engine/Aphorisms.h"

namespace qv {

struct WindowSession {
  std::string TypedWord;
  bool ShortFormat = false;  // switched by the typed word TERSE
  TickerState Ticker;
  std::string DatesTitle;  // also the panes' tooltips
  std::string EventsTitle;
};

}  // namespace qv
