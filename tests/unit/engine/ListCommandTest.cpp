// qvtool list run as a process: the lines of the worked examples for 10 November 2001, the
// options that change the layout, and the errors it reports.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/TestText.h"

namespace qv {
namespace {

struct Result {
  int exitCode = -1;
  std::string out;  // stdout only
  std::string err;
};

class ListCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("qv-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes a file of Windows-1251 text given in UTF-8, with CR LF line ends.
  std::string File(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = (folder_ / name).string();
    std::ofstream f(path, std::ios::binary);
    for (const std::string& line : lines) f << test::U(line) << "\r\n";
    return path;
  }

  Result Run(const std::string& arguments) {
    const std::string errPath = (folder_ / "stderr.txt").string();
    // The C locale: the output is the program's own Windows-1251 text, whatever the caller's locale.
    const std::string command = "LC_ALL=C " + std::string(QVTOOL_PATH) + " list " + arguments + " 2>" + errPath;
    Result r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errPath, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    return r;
  }

  std::filesystem::path folder_;
};

TEST_F(ListCommand, WorkedExamplesOfTenthOfNovember2001) {
  const std::string dates = File("dates.txt", {"15.11 Ольга", "9.11 Анна", "10.11.1970 Иван", "11.11 Пётр",
                                               "12.11 Олег", "; a comment", "8.11 Далеко"});
  const std::string later = File("later.txt", {";ПЕРИОД:30", "1.12 Сергей"});
  Result r = Run("--date 2001-11-10 --utf8 --title " + dates + " " + later);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "Сегодня Иван\n"
            "Вчера Анна\n"
            "+Сегодня Иван (31-я годовщина)\n"
            "Завтра Пётр\n"
            "Через 2 дня (12.11) Олег\n"
            "Через 5 дней (15.11) Ольга\n"
            "Через 21 день (1.12) Сергей\n");

  r = Run("--date 2001-11-10 --utf8 --short " + dates);
  EXPECT_EQ(r.out, " -1 Анна\n+ 0 Иван (31)\n +1 Пётр\n +2 (12.11) Олег\n +5 (15.11) Ольга\n");

  r = Run("--date 2001-11-10 --utf8 --show-day --no-yesterday --period 3 " + dates);
  EXPECT_EQ(r.out, "+Сегодня Иван (31-я годовщина)\nЗавтра Пётр\nЧерез 2 дня (12.11, Пн) Олег\n");

  // Without --utf8 the bytes are the files' own code page.
  r = Run("--date 2001-11-10 --period 0 " + dates);
  EXPECT_EQ(r.out, test::U("+Сегодня Иван (31-я годовщина)\n"));
}

// The sample files as today's editors would save them list exactly as the originals do.
TEST_F(ListCommand, SampleFilesListAlikeInEveryEncodingAndLineEnd) {
  auto sample = [](const char* name) {
    std::ifstream in(std::string(QV_TEST_DATA) + "/../../examples/" + name, std::ios::binary);
    std::string text = test::Show(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;  // UTF-8 with LF ends
  };
  const std::string dates = sample("dates.txt"), events = sample("events.txt");
  const std::string options = "--date 2001-11-10 --utf8 --title --period 30 ";
  const Result original = Run(options + std::string(QV_TEST_DATA) + "/../../examples/dates.txt " + QV_TEST_DATA +
                              "/../../examples/events.txt");
  ASSERT_EQ(original.exitCode, 0) << original.err;
  ASSERT_NE(original.out.find("+Сегодня Праздник: Иван Петрович — юбилей (31-я годовщина)\n"), std::string::npos)
      << original.out;
  ASSERT_NE(original.out.find("Завтра не забыть: Позвонить родителям\n"), std::string::npos) << original.out;

  for (test::Saved saved : test::kEverySaved) {
    for (const char* end : test::kEveryLineEnd) {
      const std::string where = std::string(test::Name(saved)) + " " + std::to_string(end[0] + 0);
      const std::string d = (folder_ / "dates.txt").string(), e = (folder_ / "events.txt").string();
      std::ofstream(d, std::ios::binary) << test::Encode(dates, saved, end);
      std::ofstream(e, std::ios::binary) << test::Encode(events, saved, end);
      const Result r = Run(options + d + " " + e);
      EXPECT_EQ(r.exitCode, 0) << where << r.err;
      EXPECT_EQ(r.out, original.out) << where;
    }
  }
}

TEST_F(ListCommand, ThousandDays) {
  const std::string f = File("t.txt", {"15.03.1990 Иван"});
  EXPECT_EQ(Run("--date 2001-02-25 --utf8 --thousand " + f).out, "+Сегодня Иван (4000 дней)\n");
  EXPECT_EQ(Run("--date 2001-02-25 --utf8 " + f).out, "Через 18 дней (15.03) Иван (11-я годовщина)\n");
}

TEST_F(ListCommand, UnreadableFileWarnsAndAddsNothing) {
  const std::string f = File("ok.txt", {"10.11 Есть"});
  const std::string missing = (folder_ / "missing.txt").string();
  Result r = Run("--date 2001-11-10 --utf8 " + missing + " " + f);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "+Сегодня Есть\n");
  EXPECT_NE(r.err.find("missing.txt"), std::string::npos) << r.err;
}

// Only regular files are read, as the program reads them: a folder, a device and a named pipe
// are named on stderr and skipped, and the files after them are listed.
TEST_F(ListCommand, FolderAndDevicesAreSkipped) {
  const std::string f = File("ok.txt", {"10.11 Есть"});
  const std::filesystem::path fifo = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sub = (folder_ / "sub").string();
  std::filesystem::create_directory(sub);
  // /dev/null rather than an endless device: read as a file it is merely empty, and silent.
  Result r = Run("--date 2001-11-10 --utf8 " + sub + " /dev/null " + fifo.string() + " " + f);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "+Сегодня Есть\n");
  for (const std::string& skipped : {sub + "' is a folder", std::string("/dev/null' is not a regular file"),
                                     fifo.string() + "' is not a regular file"}) {
    EXPECT_NE(r.err.find(skipped), std::string::npos) << r.err;
  }
}

TEST_F(ListCommand, BadOptionsExitWithTwo) {
  const std::string f = File("ok.txt", {"10.11 x"});
  for (const char* arguments : {"--date 2001-02-30", "--date 10.11.2001", "--date 0099-01-01", "--date", "--period -1",
                                "--period 400", "--period x", "--bogus", "--lang"}) {
    Result r = Run(std::string(arguments) + " " + f);
    EXPECT_EQ(r.exitCode, 2) << arguments;
    EXPECT_TRUE(r.out.empty()) << arguments;
    EXPECT_NE(r.err.find("qvtool list:"), std::string::npos) << arguments;
  }
  EXPECT_EQ(Run("").exitCode, 2);
}

TEST_F(ListCommand, LanguageFileThatCannotBeUsedIsReported) {
  const std::string f = File("ok.txt", {"10.11 x"});
  Result r = Run("--date 2001-11-10 --utf8 --lang " + (folder_ / "none.lng").string() + " " + f);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "+Сегодня x\n");
  EXPECT_NE(r.err.find("none.lng"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qv
