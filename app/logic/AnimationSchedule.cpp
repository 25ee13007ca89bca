// The animation steps' schedule.
#include "app/logic/AnimationSchedule.h"

namespace qv {
namespace {

// The longest wait for a step that acts while anything is due: an auto-scroll delay of 200
// moving steps at the slowest speed, and a cycle more.
constexpr int kHorizon = 200 * 3 + 2 * kAnimationCycle;

bool MovingStep(const AnimationCounters& c, const AnimationDemand& d) { return c.tick % d.every == 0 && !d.sliding; }

}  // namespace

bool StepActs(const AnimationCounters& c, const AnimationDemand& d) {
  if (MovingStep(c, d) && (d.tickerMoves || (d.autoScrollMoves && c.autoScrollDelay == 0))) return true;
  if (d.trayReset || (d.trayBlinks && c.tick % 50 == 0)) return true;
  if (c.tick % 2 == 0 && (d.hover || d.sliding)) return true;
  return d.arrowPressed && c.arrowRepeatStarted && c.arrowRepeatCounter + 1 >= 10;
}

void CountQuietStep(AnimationCounters& c, const AnimationDemand& d) {
  if (MovingStep(c, d) && d.autoScrollMoves && c.autoScrollDelay != 0) --c.autoScrollDelay;
  if (d.arrowPressed) {
    ++c.arrowRepeatCounter;
    if (!c.arrowRepeatStarted && c.arrowRepeatCounter >= 50) {
      c.arrowRepeatCounter = 0;
      c.arrowRepeatStarted = true;
    }
  }
  c.tick = (c.tick + 1) % kAnimationCycle;
}

int StepsToNextAction(const AnimationCounters& counters, const AnimationDemand& demand) {
  AnimationCounters c = counters;
  for (int steps = 1; steps <= kHorizon; ++steps) {
    if (StepActs(c, demand)) return steps;
    CountQuietStep(c, demand);
  }
  return 0;
}

}  // namespace qv
