// The ticker's texts: aphorisms in file and line order across runs, the credits, the greetings.
#include <gtest/gtest.h>

#include "engine/Aphorisms.h"
#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"

namespace qv {
namespace {

using test::MemoryFileSystem;
using test::MemoryRegistry;
using test::U;

// The core is given the addresses of the three doubles, so they are declared before it and outlive
// it. The clock is null: these tests never need the time.
struct TickerFixture {
  MemoryRegistry registry;
  MemoryFileSystem files;
  BuiltinStringSource strings;
  ReminderCore core{CorePorts{&registry, &files, &strings, nullptr, "C:\\QV\\quilvesp.exe"}};
  TickerState ticker;

  // Replaces the list of files and joins them anew. A test that wants its own RunPos sets it after
  // this call.
  void Load(std::vector<std::string> paths) {
    core.Files.AphorismFiles = std::move(paths);
    core.LoadAphorisms();
  }
  // The texts of the next count ticker passes.
  std::vector<std::string> Next(int count) {
    // Each pass moves the position in the core and the state in ticker, so a second call goes on
    // where the first one stopped.
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      core.NextAphorism(ticker);
      shown.push_back(ticker.Text);
    }
    return shown;
  }
};

using Texts = std::vector<std::string>;

// The missing file between the two is passed over without a gap, and after the last line the order
// starts again at the first.
TEST(Aphorisms, FileOrderAndLineOrderWrappingAround) {
  TickerFixture f;
  f.files.files["C:\\a.txt"] = "A\r\n;comment\r\nB\r\n";
  f.files.files["C:\\b.txt"] = "C";
  f.Load({"C:\\a.txt", "C:\\missing.txt", "C:\\b.txt"});
  // The join adds a CR LF after each file, even one that ends in its own. That leaves an empty
  // line after B, which the ticker skips.
  EXPECT_EQ(f.core.Files.AphorismText, "A\r\n;comment\r\nB\r\n\r\nC\r\n");
  // The first file has 3 + 10 + 3 = 16 characters and the second 1; with two added line ends of 2
  // that makes 21.
  EXPECT_EQ(f.core.Files.AphorismText.size(), 21u);
  EXPECT_EQ(f.Next(5), (Texts{"A", "B", "C", "A", "B"}));
}

TEST(Aphorisms, FilesOfEveryEncodingAndLineEndReadAlike) {
  // Five ways of saving by three line ends, each pair with a fixture of its own so that no
  // position carries over.
  for (test::Saved saved : test::kEverySaved) {
    for (const char* end : test::kEveryLineEnd) {
      TickerFixture f;
      f.files.files["C:\\a.txt"] = test::Encode("Тише едешь — дальше будешь.\n;заметка\nЁж\n", saved, end);
      f.files.files["C:\\b.txt"] = test::Encode("Не откладывай", saved, end);
      f.Load({"C:\\a.txt", "C:\\b.txt"});
      // Adding 0 prints the line end's first character as a number: 10 for LF, 13 for both CR LF
      // and CR.
      EXPECT_EQ(f.Next(4), (Texts{U("Тише едешь — дальше будешь."), U("Ёж"), U("Не откладывай"),
                                  U("Тише едешь — дальше будешь.")}))
          << test::Name(saved) << " " << end[0] + 0;
    }
  }
}

TEST(Aphorisms, JoiningSkipsUnreadableAndEmptyFilesAndCutsAtAZeroByte) {
  MemoryFileSystem files;
  // The explicit length of 12 keeps the bytes behind the zero, where a plain literal would stop: 3
  // + 1 + 6 + 2.
  files.files["C:\\zero.txt"] = std::string("X\r\n\0hidden\r\n", 12);
  files.files["C:\\empty.txt"] = "";
  files.files["C:\\starts-with-zero.txt"] = std::string("\0Y", 2);
  files.files["C:\\locked.txt"] = "Z\r\n";
  files.unreadable.insert("C:\\locked.txt");
  // Only zero.txt adds anything: its part before the zero byte and the CR LF of the join. The file
  // that starts with a zero counts as empty and gets no line end.
  EXPECT_EQ(JoinAphorismFiles(files, {"C:\\empty.txt", "C:\\zero.txt", "C:\\starts-with-zero.txt", "C:\\locked.txt"}),
            "X\r\n\r\n");
}

// Only RunPos passes from the first fixture to the second; the ticker state of the second is
// fresh. Three still comes next, so the place in the text does not depend on the ticker state.
TEST(Aphorisms, RunPosCarriesAcrossRuns) {
  TickerFixture first;
  first.files.files["C:\\a.txt"] = "One\r\nTwo\r\nThree\r\n";
  first.Load({"C:\\a.txt"});
  EXPECT_EQ(first.Next(2), (Texts{"One", "Two"}));

  // The next start: RunPos as stored; the creation's call shows the following aphorism.
  TickerFixture second;
  second.files.files["C:\\a.txt"] = "One\r\nTwo\r\nThree\r\n";
  second.Load({"C:\\a.txt"});
  second.core.Settings.RunPos = first.core.Settings.RunPos;
  EXPECT_EQ(second.Next(2), (Texts{"Three", "One"}));
}

// The number of texts in shown is also the number of passes the test makes.
struct RunPosCase {
  const char* name;
  int runPos;
  Texts shown;
};

TEST(Aphorisms, StartPositions) {
  // "First line\r\nSecond\r\n" with the positions 0..11 and 12..19.
  const RunPosCase cases[] = {
      {"beyond the text (files shortened)", 1000, {"First line", "Second"}},
      {"at the very end", 20, {"First line", "Second"}},
      {"negative", -3, {"First line", "Second"}},
      {"in mid-line: the rest of the line first", 6, {"line", "Second", "First line"}},
      {"on the CR of a line end: an empty rest, skipped", 10, {"Second", "First line"}},
      {"on the LF of a line end: the next line", 11, {"Second", "First line"}},
      {"on the last LF: the first line, then on", 19, {"First line", "Second"}},
  };
  for (const RunPosCase& c : cases) {
    TickerFixture f;
    // The join completes the text with a CR LF, which makes 12 + 6 + 2 = 20 characters. Position
    // 20 is therefore just past the end, 6 is the "l" of "line", and 10 and 11 are the first line
    // end.
    f.files.files["C:\\a.txt"] = "First line\r\nSecond";
    f.Load({"C:\\a.txt"});
    // Set after loading, as a value left by an earlier run over possibly longer files.
    f.core.Settings.RunPos = c.runPos;
    EXPECT_EQ(f.Next(static_cast<int>(c.shown.size())), c.shown) << c.name;
  }
}

// Calls NextAphorismLine directly, because text joined from files always ends in CR LF and would
// not reach this case.
TEST(Aphorisms, ALastLineWithoutCrLfDoesNotRepeat) {
  std::string line;
  int runPos = 0;
  Texts shown;
  for (int i = 0; i < 4; ++i) {
    // runPos goes in by reference and carries the place from one call to the next.
    ASSERT_TRUE(NextAphorismLine("A\r\nB", runPos, line));
    shown.push_back(line);
  }
  EXPECT_EQ(shown, (Texts{"A", "B", "A", "B"}));
}

TEST(Aphorisms, ATextWithoutAQualifyingLineEndsInTheGreeting) {
  for (const char* content : {";only\r\n;comments", "\r\n\r\n\r\n", ";a\r\n\r\n;b\r\n"}) {
    // (A start inside a comment line would show the rest of that line: starts at line starts.)
    std::string line = "untouched";
    // The line starts with a marker text, so the check after the loop shows that a failed search
    // leaves the caller's string alone.
    const std::string text = content;
    // Steps through the line starts: for the first content these are 0 and 7.
    for (size_t start = 0; start < text.size(); start = text.find("\r\n", start) + 2) {
      int runPos = static_cast<int>(start);
      EXPECT_FALSE(NextAphorismLine(text, runPos, line)) << text << " from " << start;
      // Needed before the step: without a further line end find gives npos, and npos + 2 wraps
      // round to 1, so the loop would go on from there without end.
      if (text.find("\r\n", start) == std::string::npos) break;
    }
    EXPECT_EQ(line, "untouched");

    TickerFixture f;
    f.files.files["C:\\a.txt"] = content;
    f.Load({"C:\\a.txt"});
    // The text is there, so the greeting below comes from finding no line to show, not from having
    // no text.
    ASSERT_FALSE(f.core.Files.AphorismText.empty());
    EXPECT_EQ(f.Next(2),
              (Texts{U("Авторы QUILLET! vespera приветствуют Вас!"), U("Авторы QUILLET! vespera приветствуют Вас!")}));
  }
}

// An empty file and a missing one both add nothing, so no text is joined at all.
TEST(Aphorisms, GreetingWithoutAphorisms) {
  TickerFixture f;
  f.files.files["C:\\empty.txt"] = "";
  f.Load({"C:\\empty.txt", "C:\\missing.txt"});
  EXPECT_TRUE(f.core.Files.AphorismText.empty());
  EXPECT_EQ(f.Next(1), (Texts{U("Авторы QUILLET! vespera приветствуют Вас!")}));
  // The language is looked at on each pass: the greeting changes without loading again.
  f.core.Language.Text.LanguageInUse = true;
  EXPECT_EQ(f.Next(1), (Texts{"Authors of QUILLET! vespera greet You!"}));
}

TEST(Aphorisms, CreditsLineByLineThenTheAphorismThatWasDue) {
  TickerFixture f;
  f.files.files["C:\\a.txt"] = "A\r\nB\r\nC\r\n";
  f.Load({"C:\\a.txt"});
  EXPECT_EQ(f.Next(1), (Texts{"A"}));

  // The typed word switches the credits on.
  f.ticker.CreditsPosition = 0;
  f.ticker.CreditsMode = true;
  // The expected lines are taken from the same resource the ticker shows, so a change of its
  // wording does not break the test.
  const std::string credits = f.core.ResourceText(23);
  Texts lines;
  // Splits at each LF and keeps what follows the last one even when it is empty, as
  // NextCreditsLine does.
  for (size_t start = 0;;) {
    size_t lf = credits.find('\n', start);
    lines.push_back(credits.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(f.Next(static_cast<int>(lines.size())), lines);
  // The pass that showed the last line has already switched the mode off and put the position
  // back.
  EXPECT_FALSE(f.ticker.CreditsMode);
  EXPECT_EQ(f.ticker.CreditsPosition, 0);
  // The credits did not use up an aphorism: A was shown before them and B follows.
  EXPECT_EQ(f.Next(2), (Texts{"B", "C"}));
}

TEST(Aphorisms, CreditsLines) {
  bool mode = true;
  int position = 0;
  EXPECT_EQ(NextCreditsLine("one\ntwo\n", position, mode), "one");
  // "one" and its LF take the positions 0 to 3, so the next line starts at 4.
  EXPECT_EQ(position, 4);
  EXPECT_EQ(NextCreditsLine("one\ntwo\n", position, mode), "two");
  EXPECT_TRUE(mode);
  // After "two" the position is 8, the text's length, and the mode is still on. One more call
  // gives the empty rest and ends the credits.
  EXPECT_EQ(NextCreditsLine("one\ntwo\n", position, mode), "");  // after the final LF
  EXPECT_FALSE(mode);
  EXPECT_EQ(position, 0);

  mode = true;
  // The text has 7 characters, so 99 cannot be a place in it.
  position = 99;  // outside the text: from the start
  EXPECT_EQ(NextCreditsLine("one\ntwo", position, mode), "one");
}

}  // namespace
}  // namespace qv
