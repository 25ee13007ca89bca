// AnimationSchedule: which of the main window's 10 ms animation steps do anything seen, decided
// from the window state alone. The steps keep their counters (the cycle of 100 steps, the
// auto-scroll delay, the arrow repeat), so a step that would only count is counted without
// being run, and the scroll thread sleeps until the next step that acts.
#pragma once

namespace qv {

inline constexpr int kAnimationStepMs = 10;
inline constexpr int kAnimationCycle = 100;  // the steps' counter runs 0..99

// What the steps have to do, as the window state gives it.
struct AnimationDemand {
  int every = 1;                 // the ticker and auto-scroll move on every every-th step (Speed + 1)
  bool sliding = false;          // the hide slide runs (every second step)
  bool tickerMoves = false;      // the ticker is seen, runs and has a text
  bool autoScrollMoves = false;  // auto-scroll is on, the panes are seen and have text past an edge
  bool trayBlinks = false;       // the tray icon changes every 50 steps
  bool trayReset = false;        // the blink is over but the blink icon shows: at once
  bool hover = false;            // the mouse is over the window, or a look it left is still drawn
  bool arrowPressed = false;     // an arrow is held: it repeats
};

// The counters a step advances, whether it acts or not.
struct AnimationCounters {
  int tick = 0;  // the counter of the next step
  int autoScrollDelay = 0;
  int arrowRepeatCounter = 0;
  bool arrowRepeatStarted = false;
};

// Whether the next step (at counters.tick) draws, moves or changes anything.
bool StepActs(const AnimationCounters& counters, const AnimationDemand& demand);
// What a step that does not act counts.
void CountQuietStep(AnimationCounters& counters, const AnimationDemand& demand);
// The number of steps to the next one that acts, 1 being the next step; 0 when no step will
// act until the demand changes.
int StepsToNextAction(const AnimationCounters& counters, const AnimationDemand& demand);

}  // namespace qv
