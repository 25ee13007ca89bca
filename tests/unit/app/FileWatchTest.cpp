// When a changed file recomposes the panes: coalesced notifications, files of the folder that
// are not named, the program's own writes, a replaced folder, and the fallback to stamps.
#include <gtest/gtest.h>

#include <map>

#include "app/logic/FileWatch.h"
#include "platform/FolderWatch.h"

namespace qv {
namespace {

class FakeFolderWatch final : public FolderWatch {
 public:
  bool Watch(const std::vector<std::string>& f) override {
    folders = f;
    ++watches;
    return canWatch;
  }
  bool TakeChange() override {
    const bool was = changed;
    changed = false;
    return was;
  }
  std::uint64_t Stamp(const std::string& path) override { return stamps[path]; }

  // A write of path as the disk sees it: a new stamp and a notification.
  void Write(const std::string& path) {
    ++stamps[path];
    changed = true;
  }

  bool canWatch = true;
  bool changed = false;
  int watches = 0;
  std::vector<std::string> folders;
  std::map<std::string, std::uint64_t> stamps;
};

struct FileWatchTest : ::testing::Test {
  FakeFolderWatch disk;
  FileWatch watch{&disk};
  long long now = 1000;

  FileWatchTest() {
    disk.stamps = {{"C:\\d\\dates.txt", 1}, {"C:\\d\\events.txt", 1}, {"D:\\runs.txt", 1}};
    watch.SetFiles({"C:\\d\\dates.txt", "C:\\d\\events.txt", "D:\\runs.txt"}, now);
  }
  // The polls of a 100 ms timer for ms; how many of them asked for a recomposition.
  int Run(long long ms) {
    int refreshes = 0;
    for (long long end = now + ms; now < end;) {
      now += 100;
      refreshes += watch.Poll(now) ? 1 : 0;
    }
    return refreshes;
  }
};

TEST_F(FileWatchTest, TheFoldersOfTheNamedFilesAreWatchedOnce) {
  EXPECT_EQ(disk.folders, (std::vector<std::string>{"C:\\d", "D:"}));
  EXPECT_TRUE(watch.Watching());
}

TEST_F(FileWatchTest, AnEditorsThreeWritesRecomposeOnceWithinASecond) {
  disk.Write("C:\\d\\dates.txt");
  EXPECT_EQ(Run(100), 0);
  disk.Write("C:\\d\\dates.txt");
  EXPECT_EQ(Run(100), 0);
  disk.Write("C:\\d\\dates.txt");
  EXPECT_EQ(Run(900), 1);
  EXPECT_EQ(Run(5000), 0);
}

TEST_F(FileWatchTest, WritesThatGoOnStillRecomposeWithinASecond) {
  long long start = now;
  int refreshes = 0;
  while (refreshes == 0 && now - start < 2000) {
    disk.Write("C:\\d\\events.txt");  // a write every 100 ms, never settling
    refreshes += Run(100);
  }
  EXPECT_EQ(refreshes, 1);
  EXPECT_LE(now - start, 1000);
}

TEST_F(FileWatchTest, AnotherFileOfTheFolderAndTheProgramsOwnWriteRecomposeNothing) {
  disk.Write("C:\\d\\notes.txt");
  EXPECT_EQ(Run(2000), 0);
  disk.Write("C:\\d\\dates.txt");
  watch.NoteOwnWrite({"C:\\d\\dates.txt"});
  EXPECT_EQ(Run(2000), 0);
}

// Another program's write at the moment of the program's own, and a change not yet seen when
// the settings name the files again, still show.
TEST_F(FileWatchTest, AnOwnWriteOrANewListSwallowsNoOtherChange) {
  disk.Write("C:\\d\\dates.txt");
  disk.Write("C:\\d\\events.txt");
  watch.NoteOwnWrite({"C:\\d\\dates.txt"});
  watch.SetFiles({"C:\\d\\dates.txt", "C:\\d\\events.txt", "D:\\runs.txt", "D:\\new.txt"}, now);
  disk.changed = true;
  EXPECT_EQ(Run(1000), 1);
}

TEST_F(FileWatchTest, AReplacedFolderIsWatchedAgainAndARenamedOverFileSeen) {
  const int before = disk.watches;
  disk.Write("C:\\d\\dates.txt");  // the sync program's new file under the old name
  EXPECT_EQ(Run(1000), 1);
  EXPECT_GT(disk.watches, before);
}

TEST_F(FileWatchTest, WhereWatchingFailsTheStampsAreCheckedEvery30Seconds) {
  disk.canWatch = false;
  watch.SetFiles({"C:\\d\\dates.txt"}, now);
  EXPECT_FALSE(watch.Watching());
  ++disk.stamps["C:\\d\\dates.txt"];  // no notification comes
  EXPECT_EQ(Run(29000), 0);
  EXPECT_EQ(Run(1100), 1);
  EXPECT_EQ(Run(30000), 0);
  disk.canWatch = true;
  ++disk.stamps["C:\\d\\dates.txt"];
  EXPECT_EQ(Run(30000), 1);
  EXPECT_TRUE(watch.Watching());  // watched again once it could be
}

}  // namespace
}  // namespace qv
