// The play buttons' thread: the first path, then the second, each only when not empty.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "windows/settings/SoundPreview.h"

namespace qv {
namespace {

class RecordingPlayer final : public SoundPlayer {
 public:
  void PlaySync(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mutex);
    played.push_back(path);
  }
  void StopAll() override { ++stops; }
  std::vector<std::string> Played() {
    std::lock_guard<std::mutex> lock(mutex);
    return played;
  }
  std::mutex mutex;
  std::vector<std::string> played;
  int stops = 0;
};

// Waits (without a deadline that a busy machine could miss) until the thread is back waiting.
void UntilWaiting(SoundPreview& preview) {
  while (!preview.Waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void UntilPlayed(RecordingPlayer& player, size_t count) {
  while (player.Played().size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(SoundPreview, PlaysTheFirstThenTheSecondAndSkipsEmptyPaths) {
  RecordingPlayer player;
  SoundPreview preview(player);
  preview.Start();
  UntilWaiting(preview);
  preview.Play("C:\\dates.wav", "");
  UntilPlayed(player, 1);
  UntilWaiting(preview);  // back at the event: the next request is not lost
  preview.Play("", "C:\\events.wav");
  UntilPlayed(player, 2);
  UntilWaiting(preview);
  preview.Play("C:\\a.wav", "C:\\b.wav");
  UntilPlayed(player, 4);
  preview.Stop();
  EXPECT_EQ(player.Played(), (std::vector<std::string>{"C:\\dates.wav", "C:\\events.wav", "C:\\a.wav", "C:\\b.wav"}));
  EXPECT_EQ(player.stops, 1);
}

TEST(SoundPreview, StopsAtOnceWhetherStartedOrNot) {
  RecordingPlayer player;
  {
    SoundPreview idle(player);
  }  // never started: nothing to stop
  EXPECT_EQ(player.stops, 0);
  SoundPreview preview(player);
  preview.Start();
  UntilWaiting(preview);
  preview.Stop();
  preview.Stop();
  EXPECT_TRUE(player.Played().empty());
  EXPECT_EQ(player.stops, 1);
}

}  // namespace
}  // namespace qv
