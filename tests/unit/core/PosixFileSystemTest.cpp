// The POSIX file port: whole reads, the size bound, and replacing a file's content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/posix/PosixFileSystem.h"

namespace qv {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("qv-fs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
  PosixFileSystem files_;
};

TEST_F(PosixFileSystemTest, ReadsEveryByteAndRefusesAFileBeyondTheBound) {
  std::string bytes("a\0b\r\nc", 6);
  ASSERT_TRUE(files_.WriteNewFile(Path("small.txt"), bytes));
  std::string out = "untouched";
  ASSERT_TRUE(files_.ReadFile(Path("small.txt"), out));
  EXPECT_EQ(out, bytes);

  // A sparse file larger than the bound: refused without reading it, the output untouched.
  { std::ofstream(Path("huge.txt")).put('x'); }
  std::filesystem::resize_file(Path("huge.txt"), FileSystem::kMaxReadBytes + 1);
  out = "untouched";
  EXPECT_FALSE(files_.ReadFile(Path("huge.txt"), out));
  EXPECT_EQ(out, "untouched");
  EXPECT_FALSE(files_.ReadFile(Path("missing.txt"), out));
  EXPECT_FALSE(files_.ReadFile(folder_.string(), out));  // a folder is no file
}

TEST_F(PosixFileSystemTest, ReplaceContentLeavesNoTemporaryFileBehind) {
  ASSERT_TRUE(files_.WriteNewFile(Path("dates.txt"), "old"));
  ASSERT_TRUE(files_.ReplaceContent(Path("dates.txt"), "new"));
  std::string out;
  ASSERT_TRUE(files_.ReadFile(Path("dates.txt"), out));
  EXPECT_EQ(out, "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
  EXPECT_FALSE(files_.ReplaceContent(Path("no-such-folder/dates.txt"), "x"));
}

// The new content takes the old file's permissions; a read-only file and a folder are refused.
TEST_F(PosixFileSystemTest, ReplaceContentKeepsPermissionsAndLeavesReadOnlyFilesAlone) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(files_.WriteNewFile(Path("private.txt"), "old"));
  fs::permissions(Path("private.txt"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(files_.ReplaceContent(Path("private.txt"), "new"));
  EXPECT_EQ(fs::status(Path("private.txt")).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  ASSERT_TRUE(files_.WriteNewFile(Path("locked.txt"), "old"));
  fs::permissions(Path("locked.txt"), fs::perms::owner_read);
  if (::access(Path("locked.txt").c_str(), W_OK) != 0) {  // root may write any file
    EXPECT_FALSE(files_.ReplaceContent(Path("locked.txt"), "new"));
    std::string out;
    ASSERT_TRUE(files_.ReadFile(Path("locked.txt"), out));
    EXPECT_EQ(out, "old");
  }
  EXPECT_FALSE(files_.ReplaceContent(folder_.string(), "new"));
  EXPECT_TRUE(fs::is_directory(folder_));
}

}  // namespace
}  // namespace qv
