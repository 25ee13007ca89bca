// A safe replace over a folder in memory that fails at one chosen step (and, for a write, after
// a chosen number of bytes): whatever fails, the file holds its old content or the new one,
// and no temporary file is left beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/ReplaceSteps.h"

namespace qv {
namespace {

const std::string kPath = "C:\\d\\dates.txt";
const std::string kTemp = TemporaryPathFor(kPath);
const std::string kOld = "10.11 a\r\n10.11 b\r\n";
const std::string kNew = ";10.11 a\r\n;10.11 b\r\n";

// The folder holds whole files; an open file is written into its entry directly, so that a
// failure midway shows as a cut file. The system writes at most kChunk bytes per call, so a
// content takes several write calls.
class FaultyFolder final : public ReplaceSteps {
 public:
  static constexpr size_t kChunk = 5;

  std::map<std::string, std::string> files{{kPath, kOld}};
  int heldTries = 0;      // swaps refused as in use before the target is let go; -1: never
  int failAt = -1;        // the number of the step call that fails
  size_t failBytes = 0;   // bytes a failing write still puts on disk
  int secondFailAt = -1;  // a second step call that fails, for two faults in one replace
  int calls = 0;
  int pauses = 0;
  bool wrongOrder = false;  // a step called in a state where the system refuses it

  bool CreateTemp() override {
    if (Fails()) return false;
    tempOpen_ = true;
    files[kTemp].clear();
    return true;
  }
  size_t WriteTemp(const char* data, size_t size) override {
    if (!tempOpen_) return Wrong(0);
    return Write(files[kTemp], files[kTemp].size(), data, size);
  }
  bool FlushTemp() override { return tempOpen_ ? !Fails() : Wrong(false); }
  bool CloseTemp() override {
    if (!tempOpen_) return Wrong(false);
    tempOpen_ = false;  // a close that reports a failure still closes
    return !Fails();
  }
  bool RemoveTemp() override {
    if (tempOpen_) return Wrong(false);
    if (Fails()) return false;
    return files.erase(kTemp) > 0;
  }
  Swap SwapIn() override {
    if (tempOpen_ || !files.count(kTemp)) return Wrong(Swap::Failed);
    if (Fails()) return Swap::Failed;
    if (heldTries < 0 || swaps_++ < heldTries) return Swap::InUse;
    files[kPath] = files[kTemp];
    files.erase(kTemp);
    return Swap::Done;
  }
  void Pause() override { ++pauses; }
  bool OpenInPlace() override {
    if (Fails()) return false;
    targetOpen_ = true;
    return true;
  }
  bool ReadInPlace(std::string& content) override {
    if (!targetOpen_) return Wrong(false);
    if (Fails()) return false;
    content = files[kPath];
    return true;
  }
  size_t WriteInPlace(size_t offset, const char* data, size_t size) override {
    if (!targetOpen_) return Wrong(0);
    return Write(files[kPath], offset, data, size);
  }
  bool TruncateInPlace(size_t length) override {
    if (!targetOpen_) return Wrong(false);
    if (Fails()) return false;
    files[kPath].resize(length);
    return true;
  }
  bool FlushInPlace() override { return targetOpen_ ? !Fails() : Wrong(false); }
  bool CloseInPlace() override {
    if (!targetOpen_) return Wrong(false);
    targetOpen_ = false;
    return !Fails();
  }

  bool AnyOpen() const { return tempOpen_ || targetOpen_; }

 private:
  bool Fails() {
    ++calls;
    return calls - 1 == failAt || calls - 1 == secondFailAt;
  }
  template <typename T>
  T Wrong(T result) {
    wrongOrder = true;
    return result;
  }
  size_t Write(std::string& file, size_t offset, const char* data, size_t size) {
    if (offset > file.size()) return Wrong(size_t{0});
    const bool fails = Fails();
    size_t n = std::min(fails ? failBytes : kChunk, size);
    if (file.size() < offset + n) file.resize(offset + n);
    file.replace(offset, n, data, n);
    return fails ? 0 : n;
  }

  bool tempOpen_ = false;
  bool targetOpen_ = false;
  int swaps_ = 0;
};

struct Scenario {
  const char* name;
  int heldTries;
};

const Scenario kScenarios[] = {
    {"free file", 0},
    {"let go after two tries", 2},
    {"held open throughout", -1},
};

// The calls a replace makes when nothing fails.
int CallsWithoutFault(const Scenario& s) {
  FaultyFolder folder;
  folder.heldTries = s.heldTries;
  EXPECT_TRUE(ReplaceContentSafely(folder, kNew)) << s.name;
  EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{kPath, kNew}})) << s.name;
  return folder.calls;
}

TEST(ReplaceContentSafely, WithoutFaultsTheNewContentTakesThePlace) {
  for (const Scenario& s : kScenarios) {
    FaultyFolder folder;
    folder.heldTries = s.heldTries;
    ASSERT_TRUE(ReplaceContentSafely(folder, kNew)) << s.name;
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{kPath, kNew}})) << s.name;
    EXPECT_FALSE(folder.wrongOrder || folder.AnyOpen()) << s.name;
    // A held file is tried kSwapTries times before it is written in place.
    EXPECT_EQ(folder.pauses, s.heldTries < 0 ? kSwapTries - 1 : s.heldTries) << s.name;
  }
  // A shorter content over a longer one: the write in place cuts the old tail off.
  FaultyFolder folder;
  folder.heldTries = -1;
  folder.files[kPath] = kOld + kOld;
  ASSERT_TRUE(ReplaceContentSafely(folder, kNew));
  EXPECT_EQ(folder.files[kPath], kNew);
}

TEST(ReplaceContentSafely, AFailureAtAnyStepLeavesTheOldOrTheNewContentAndNoTemporaryFile) {
  for (const Scenario& s : kScenarios) {
    const int calls = CallsWithoutFault(s);
    ASSERT_GE(calls, 8) << s.name;  // create, four writes, flush, close, swap at least
    for (int failAt = 0; failAt < calls; ++failAt) {
      for (size_t bytes = 0; bytes < FaultyFolder::kChunk; ++bytes) {
        FaultyFolder folder;
        folder.heldTries = s.heldTries;
        folder.failAt = failAt;
        folder.failBytes = bytes;
        const bool replaced = ReplaceContentSafely(folder, kNew);
        const std::string where =
            std::string(s.name) + ", step " + std::to_string(failAt) + ", " + std::to_string(bytes) + " bytes";
        ASSERT_EQ(folder.files.count(kPath), 1u) << where;
        const std::string& now = folder.files[kPath];
        EXPECT_TRUE(now == kOld || now == kNew) << where << ": " << now;
        EXPECT_EQ(folder.files.size(), 1u) << where << ": a temporary file is left";
        // Success is reported exactly when the new content is there.
        EXPECT_EQ(replaced, now == kNew) << where;
        EXPECT_FALSE(folder.wrongOrder || folder.AnyOpen()) << where;
      }
    }
  }
}

// The write in place fails and so does putting the old text back: the file is cut, and the
// whole new text stays beside it rather than being removed with the only good copy.
TEST(ReplaceContentSafely, ACutTargetKeepsTheNewTextBesideIt) {
  FaultyFolder clean;
  clean.heldTries = -1;
  ASSERT_TRUE(ReplaceContentSafely(clean, kNew));
  // The steps of a held file: create, 4 temp writes, flush, close, 5 swaps, open, read, then
  // the writes in place.
  const int firstInPlaceWrite = 1 + 4 + 2 + kSwapTries + 2;
  FaultyFolder folder;
  folder.heldTries = -1;
  folder.failAt = firstInPlaceWrite + 3;        // the last write of the new text
  folder.secondFailAt = firstInPlaceWrite + 5;  // the second write of the old text back
  folder.failBytes = 2;
  EXPECT_FALSE(ReplaceContentSafely(folder, kNew));
  EXPECT_NE(folder.files[kPath], kOld);
  EXPECT_NE(folder.files[kPath], kNew);
  EXPECT_EQ(folder.files[kTemp], kNew);
}

}  // namespace
}  // namespace qv
