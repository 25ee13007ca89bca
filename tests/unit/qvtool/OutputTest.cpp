// qvtool's output encoding: the choice over platform, place and flags, and what reaches the
// stream in each encoding.
#include <gtest/gtest.h>

#include "tests/support/TestText.h"
#include "text/Cp1251.h"
#include "tools/qvtool/Output.h"

namespace qv::tool {
namespace {

struct Row {
  const char* name;
  OutputPlace place;
  EncodingChoice choice;
  OutputEncoding expected;
};

TEST(OutputEncodingChoice, FollowsThePlaceUnlessAFlagDecides) {
  // The three flags are, in order, Windows, console and UTF-8 locale. The fourth member, the
  // terminal flag used further down, is left out because the choice of encoding is tested without
  // it.
  const OutputPlace linuxUtf8{false, false, true};
  const OutputPlace linuxC{false, false, false};
  const OutputPlace windowsConsole{true, true, false};
  const OutputPlace windowsPipe{true, false, false};
  const Row rows[] = {
      {"native, UTF-8 locale", linuxUtf8, EncodingChoice::Automatic, OutputEncoding::Utf8},
      {"native, C locale", linuxC, EncodingChoice::Automatic, OutputEncoding::Cp1251},
      {"native, C locale, --utf8", linuxC, EncodingChoice::Utf8, OutputEncoding::Utf8},
      {"native, UTF-8 locale, --cp1251", linuxUtf8, EncodingChoice::Cp1251, OutputEncoding::Cp1251},
      {"Windows console", windowsConsole, EncodingChoice::Automatic, OutputEncoding::ConsoleUnicode},
      {"Windows console, --utf8", windowsConsole, EncodingChoice::Utf8, OutputEncoding::Utf8},
      {"Windows console, --cp1251", windowsConsole, EncodingChoice::Cp1251, OutputEncoding::Cp1251},
      {"Windows pipe or file", windowsPipe, EncodingChoice::Automatic, OutputEncoding::Cp1251},
      {"Windows pipe, --utf8", windowsPipe, EncodingChoice::Utf8, OutputEncoding::Utf8},
  };
  for (const Row& r : rows) EXPECT_EQ(ChooseEncoding(r.place, r.choice), r.expected) << r.name;
}

// Stands in for the real stream and keeps bytes and console text in separate buffers, so a test
// sees not just what was written but which of the two calls carried it.
class RecordingStream final : public OutputStream {
 public:
  // The data is recorded even when the call reports failure, so a test can tell a write that was
  // tried and failed from one that was not tried at all.
  bool WriteBytes(std::string_view b) override {
    bytes.append(b);
    return !failing;
  }
  bool WriteConsoleText(std::u16string_view t) override {
    wide.append(t);
    return !failing;
  }
  std::string bytes;
  std::u16string wide;
  bool failing = false;
};

TEST(Output, WritesTheProgramsTextInTheChosenEncoding) {
  // The program's own text is Windows-1251, one byte a character. The Cp1251 output must therefore
  // equal it unchanged, while the other two outputs are compared with the same words as UTF-8 and
  // UTF-16 literals.
  const std::string text = test::U("Сегодня Ёлка №1\n");
  RecordingStream raw, utf8, console;
  Output(raw, OutputEncoding::Cp1251).Print(text);
  Output(utf8, OutputEncoding::Utf8).Printf("%s", text.c_str());
  Output(console, OutputEncoding::ConsoleUnicode).Print(text);
  EXPECT_EQ(raw.bytes, text);
  EXPECT_EQ(utf8.bytes, "Сегодня Ёлка №1\n");
  EXPECT_EQ(console.wide, u"Сегодня Ёлка №1\n");
  EXPECT_TRUE(console.bytes.empty());
}

TEST(Output, ALongListingComesOutWholeInUtf8) {
  // Longer than the pieces it is converted in, with two-byte characters across every border.
  std::string text;
  while (text.size() < 200000) text += test::U("ёж №1 Ёлка\n");
  // The repeated line is 11 bytes in Windows-1251 and 19 in UTF-8, as "№" takes three bytes. 18182
  // repeats make 200002 bytes in and 345458 out, and the odd line length moves the place where a
  // piece ends from one piece to the next.
  RecordingStream utf8;
  EXPECT_TRUE(Output(utf8, OutputEncoding::Utf8).Print(text));
  // The expected value is converted in one go, so a character lost or doubled at a border between
  // pieces shows as a difference.
  EXPECT_EQ(utf8.bytes, Cp1251ToUtf8(text));
  EXPECT_EQ(Utf8ToCp1251(utf8.bytes), text);
}

TEST(Output, AFailedWriteIsReportedAndStopsTheRest) {
  RecordingStream stream;
  // The first write reaches the stream and fails there. After that Output has to remember the
  // failure: "more" is missing from the recorded bytes, so the second call did not get as far as
  // the stream.
  stream.failing = true;
  Output out(stream, OutputEncoding::Cp1251);
  EXPECT_FALSE(out.Printf("%d lines\n", 3));
  EXPECT_TRUE(out.Failed());
  EXPECT_FALSE(out.Print("more"));
  EXPECT_EQ(stream.bytes, "3 lines\n");
}

TEST(Output, LinesEndAsTheBuildsAndControlsShowAsBlanksInATerminal) {
  const std::string text = "a\x1b[31mb\r\nc\td\x07\ne\rf\n";
  // On Windows a bare \n gains a \r, but the \r\n after "b" is not doubled. In a terminal the
  // escape, the bell and the lone \r each become one blank, while tabs and line ends stay. The
  // Windows console row asks for Cp1251 explicitly, so its text arrives through WriteBytes and can
  // be compared as bytes.
  const struct {
    const char* name;
    OutputPlace place;
    std::string expected;
  } rows[] = {
      {"native pipe: the bytes", {false, false, false, false}, text},
      {"native terminal", {false, false, false, true}, "a [31mb\r\nc\td \ne f\n"},
      {"Windows pipe: CR LF", {true, false, false, false}, "a\x1b[31mb\r\nc\td\x07\r\ne\rf\r\n"},
      {"Windows console", {true, true, false, true}, "a [31mb\r\nc\td \r\ne f\r\n"},
  };
  for (const auto& row : rows) {
    RecordingStream stream;
    Output(stream, OutputEncoding::Cp1251, row.place).Print(text);
    EXPECT_EQ(stream.bytes, row.expected) << row.name;
  }
  // The calendar is written as it is, wherever it goes.
  RecordingStream calendar;
  // The place is Windows and a terminal at once, so Print would change both the escape and the
  // bare \n. WriteRaw must leave the two alone.
  Output(calendar, OutputEncoding::Cp1251, {true, false, false, true}).WriteRaw("A\x1b\n");
  EXPECT_EQ(calendar.bytes, "A\x1b\n");
}

}  // namespace
}  // namespace qv::tool
