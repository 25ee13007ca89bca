// The animation's schedule: the steps to the next one that acts, for a table of window states,
// and the scroll thread that sleeps by it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/logic/AnimationSchedule.h"
#include "app/logic/ScrollThread.h"

namespace qv {
namespace {

AnimationCounters At(int tick, int delay = 0) { return AnimationCounters{tick, delay, 0, false}; }

TEST(AnimationSchedule, StepsToTheNextStepThatActs) {
  AnimationDemand none;
  AnimationDemand ticker;
  ticker.tickerMoves = true;
  auto speed = [](AnimationDemand d, int every) {
    d.every = every;
    return d;
  };
  AnimationDemand blink;
  blink.trayBlinks = true;
  AnimationDemand reset;
  reset.trayReset = true;
  AnimationDemand hover;
  hover.hover = true;
  AnimationDemand scroll;
  scroll.autoScrollMoves = true;
  AnimationDemand slideAndTicker = ticker;
  slideAndTicker.sliding = true;
  AnimationDemand arrow;
  arrow.arrowPressed = true;
  AnimationDemand hiddenBlinking = blink;  // hidden: the ticker and the panes are not asked for
  struct Row {
    const char* state;
    AnimationCounters counters;
    AnimationDemand demand;
    int steps;
  } rows[] = {
      {"nothing due: wait until woken", At(5), none, 0},
      {"ticker at Speed 0", At(5), ticker, 1},
      {"ticker at Speed 1, odd step", At(5), speed(ticker, 2), 2},
      {"ticker at Speed 1, even step", At(6), speed(ticker, 2), 1},
      {"ticker at Speed 2 before the cycle's end", At(98), speed(ticker, 3), 2},
      {"ticker at Speed 2: 99 and 0 both move", At(99), speed(ticker, 3), 1},
      {"ticker at Speed 2 after the cycle's end", At(0), speed(ticker, 3), 1},
      {"blink from step 10", At(10), blink, 41},
      {"blink from step 60", At(60), blink, 41},
      {"blink due now", At(50), blink, 1},
      {"hidden, blinking", At(51), hiddenBlinking, 50},
      {"blink over, icon to put back", At(13), reset, 1},
      {"mouse over the window, odd step", At(3), hover, 2},
      {"mouse over the window, even step", At(4), hover, 1},
      {"auto-scroll, delay 4, Speed 0", At(0, 4), scroll, 5},
      {"auto-scroll, delay 4, Speed 2", At(0, 4), speed(scroll, 3), 13},
      {"auto-scroll due", At(7, 0), scroll, 1},
      {"the slide holds the ticker, runs on even steps", At(1), slideAndTicker, 2},
      {"arrow held: the repeat starts after 50 steps, then every 10", At(0), arrow, 60},
  };
  for (const Row& row : rows) EXPECT_EQ(StepsToNextAction(row.counters, row.demand), row.steps) << row.state;

  AnimationCounters repeating{0, 0, 5, true};
  EXPECT_EQ(StepsToNextAction(repeating, arrow), 5);
  // The longest auto-scroll wait, 200 moving steps at Speed 2, is still found.
  EXPECT_GT(StepsToNextAction(At(0, 200), speed(scroll, 3)), 590);
}

TEST(AnimationSchedule, QuietStepsCountWhatTheStepsCount) {
  AnimationDemand scroll;
  scroll.autoScrollMoves = true;
  scroll.every = 2;
  scroll.arrowPressed = true;
  AnimationCounters c{99, 3, 49, false};
  CountQuietStep(c, scroll);  // step 99 moves nothing at Speed 1
  EXPECT_EQ(c.tick, 0);
  EXPECT_EQ(c.autoScrollDelay, 3);
  EXPECT_EQ(c.arrowRepeatCounter, 0);  // the 50th step started the repeat
  EXPECT_TRUE(c.arrowRepeatStarted);
  CountQuietStep(c, scroll);  // step 0 counts the delay down
  EXPECT_EQ(c.autoScrollDelay, 2);
}

// A stand-in for the window: the steps it asks for, and what the thread did.
struct FakeAnimation {
  std::atomic<int> next{0};
  std::atomic<int> asked{0};
  std::atomic<int> acted{0};
  std::atomic<int> counted{0};
  ScrollThread::Steps Steps() {
    return ScrollThread::Steps{[this] {
                                 ++asked;
                                 return next.load();
                               },
                               [this](int quiet) { counted += quiet; }, [this] { ++acted; }};
  }
};

template <class Done>
bool PollFor(Done done) {
  for (int k = 0; k < 2000; ++k) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

TEST(ScrollThread, WaitsWithoutATimeOutUntilWokenAndActsOnTheStepDue) {
  FakeAnimation animation;
  ScrollThread thread(animation.Steps(), nullptr);
  thread.Start();
  ASSERT_TRUE(PollFor([&] { return animation.asked == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(animation.asked, 1);  // nothing due: it waits, and looks again only when woken
  EXPECT_EQ(animation.acted, 0);
  animation.next = 3;
  thread.Wake();
  ASSERT_TRUE(PollFor([&] { return animation.acted >= 1; }));
  animation.next = 0;
  EXPECT_GE(animation.counted, 2);  // the two quiet steps before the one that acts
  thread.Stop();
  ASSERT_TRUE(PollFor([&] { return thread.Left(); }));
  thread.Join();
}

}  // namespace
}  // namespace qv
