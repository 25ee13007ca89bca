// The pulse event and the sound thread: a pulse releases only a waiting thread, the two sounds
// play in order, and stopping never leaves the thread waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/logic/SoundThread.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace qv {
namespace {

template <typename Condition>
bool WaitFor(Condition condition) {
  for (int k = 0; k < 1000; ++k) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

TEST(PulseEvent, PulseWithoutAWaiterIsLost) {
  PulseEvent event;
  event.Pulse();
  std::atomic<bool> woke{false};
  std::thread waiter([&] {
    event.Wait();
    woke = true;
  });
  ASSERT_TRUE(WaitFor([&] { return event.Waiting(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(woke);  // the earlier pulse did not count
  event.Pulse();
  waiter.join();
  EXPECT_TRUE(woke);
  event.Cancel();
  event.Wait();  // returns at once once cancelled
}

TEST(SoundThread, PlaysTheDatesSoundThenTheEventsSoundAndSkipsEmptyPaths) {
  test::FakeSoundPlayer player;
  SoundThread sounds(player);
  sounds.Start();
  ASSERT_TRUE(WaitFor([&] { return sounds.Waiting(); }));
  sounds.SetPaths("dates.wav", "events.wav");
  sounds.Pulse();
  ASSERT_TRUE(WaitFor([&] { return player.Played().size() == 2 && sounds.Waiting(); }));
  EXPECT_EQ(player.Played(), (std::vector<std::string>{"dates.wav", "events.wav"}));
  sounds.SetPaths("", "events.wav");
  sounds.Pulse();
  ASSERT_TRUE(WaitFor([&] { return player.Played().size() == 3; }));
  EXPECT_EQ(player.Played().back(), "events.wav");
  sounds.Stop();
  sounds.Join();
  EXPECT_TRUE(sounds.Left());
}

TEST(SoundThread, TheFirstRequestIsPlayedEvenWhenMadeBeforeTheThreadWaits) {
  test::FakeSoundPlayer player;
  SoundThread sounds(player);
  // The start-up request: made before the thread has reached its wait (here: before it runs).
  sounds.SetPaths("dates.wav", "");
  sounds.Pulse();
  sounds.Start();
  ASSERT_TRUE(WaitFor([&] { return player.Played().size() == 1 && sounds.Waiting(); }));
  EXPECT_EQ(player.Played(), (std::vector<std::string>{"dates.wav"}));
  sounds.Stop();
  sounds.Join();
  EXPECT_EQ(player.Played().size(), 1u);
}

TEST(SoundThread, OnlyTheFirstPulseIsHandedOver) {
  test::FakeSoundPlayer player;
  SoundThread sounds(player);
  sounds.SetPaths("first.wav", "");
  sounds.Pulse();  // handed over
  sounds.SetPaths("second.wav", "");
  sounds.Pulse();  // nobody waits: lost
  sounds.Start();
  ASSERT_TRUE(WaitFor([&] { return player.Played().size() == 1 && sounds.Waiting(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(player.Played(), (std::vector<std::string>{"second.wav"}));  // the paths when it plays
  sounds.Stop();
  sounds.Join();
}

TEST(SoundThread, StartsWithTheFirstRequestThatHasASoundAndNeverAfterStop) {
  test::FakeSoundPlayer player;
  SoundThread sounds(player);
  sounds.Play("", "");
  EXPECT_FALSE(sounds.Started());  // nothing to play: no thread
  sounds.Play("", "events.wav");
  ASSERT_TRUE(sounds.Started());
  ASSERT_TRUE(WaitFor([&] { return player.Played().size() == 1 && sounds.Waiting(); }));
  EXPECT_EQ(player.Played(), (std::vector<std::string>{"events.wav"}));
  sounds.Stop();
  sounds.Join();

  SoundThread stopped(player);
  stopped.Stop();  // the program ends before any sound was asked for
  stopped.Play("dates.wav", "");
  EXPECT_FALSE(stopped.Started());
  EXPECT_TRUE(stopped.Left());
}

TEST(SoundThread, StopBeforeTheThreadWaitsStillEndsIt) {
  test::FakeSoundPlayer player;
  SoundThread sounds(player);
  sounds.Start();
  sounds.Stop();  // perhaps before it reached its wait: it must not wait for ever
  sounds.Join();
  EXPECT_TRUE(sounds.Left());
  EXPECT_TRUE(player.Played().empty());
}

}  // namespace
}  // namespace qv
