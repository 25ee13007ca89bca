// The records exchanged with other processes: payload copying, hand-over, link blocks.
#include <gtest/gtest.h>

#include "app/shell/QueryProtocol.h"

namespace qv {
namespace {

// Pins down the byte formats and parsing rules that separate processes must agree on. A raw
// payload is first bounded by CopyPayload; InterpretHandOver then turns such a text into a skin
// path or a request to ignore it, with SplitArguments giving the quoting rules. Link blocks and
// pane texts are checked in both directions, encoded and decoded again, and also against literal
// bytes, since a round trip alone would miss a change made to both sides.
TEST(QueryProtocol, PayloadIsCopiedWithinItsSize) {
  const char unterminated[4] = {'a', 'b', 'c', 'd'};  // no NUL: nothing past the 4 bytes is read
  EXPECT_EQ(CopyPayload(unterminated, 4), std::optional<std::string>("abcd"));
  EXPECT_EQ(CopyPayload("x.qvs\0junk", 10), std::optional<std::string>("x.qvs"));
  EXPECT_EQ(CopyPayload(nullptr, 100), std::optional<std::string>(""));
  EXPECT_EQ(CopyPayload("abc", 0), std::optional<std::string>(""));
  // A size over the limit has to be refused before any copying, as the literal behind the pointer
  // has just four bytes.
  EXPECT_EQ(CopyPayload("abc", kMaxPayload + 1), std::nullopt);
}

TEST(QueryProtocol, HandOverIgnoresEmptyAndDailyAndStripsQuotes) {
  EXPECT_TRUE(InterpretHandOver("").ignore);
  EXPECT_TRUE(InterpretHandOver("/daily").ignore);
  // The switch counts wherever it stands among the arguments, not just alone or first.
  EXPECT_TRUE(InterpretHandOver("x /daily y").ignore);
  EXPECT_FALSE(InterpretHandOver("/DAILY").ignore);  // case-sensitive
  HandOver h = InterpretHandOver("\"C:\\Skins\\Blue Sky.qvs\"");
  EXPECT_FALSE(h.ignore);
  EXPECT_EQ(h.skinPath, "C:\\Skins\\Blue Sky.qvs");
}

TEST(QueryProtocol, ArgumentsAreSplitByTheSystemsRules) {
  const struct {
    const char* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"", {}},
      {"  a\tb  ", {"a", "b"}},
      {"\"C:\\My Skins\\a.qvs\"", {"C:\\My Skins\\a.qvs"}},
      {"\\\"C:\\skins\\Daylight.qvs\\\"", {"\"C:\\skins\\Daylight.qvs\""}},  // \" is a quote in the text
      {"a\\\\\\\\\"b c\" d", {"a\\\\b c", "d"}},                             // 2n backslashes: n, and a quoted part
      {"a\\\\\\\"b", {"a\\\"b"}},                                            // 2n + 1: n and a literal quote
      {"C:\\dir\\file", {"C:\\dir\\file"}},                                  // alone, backslashes stand
      {"\"\" x", {"", "x"}},
      {"\"a\"\"b\"", {"a\"b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitArguments(c.line), c.arguments) << c.line;
}

// An unquoted path with a space must stay whole, although splitting it would give C:\My and
// Skins\a.qvs. The leading double backslash of a share also survives, because no quote follows it.
TEST(QueryProtocol, HandedOverPathsAreTheArgumentsWithoutQuotes) {
  const struct {
    const char* payload;
    const char* skinPath;
  } cases[] = {
      {"\\\"C:\\skins\\Daylight.qvs\\\"", "C:\\skins\\Daylight.qvs"},
      {"\"\\\"C:\\my skins\\Daylight.qvs\\\"\"", "C:\\my skins\\Daylight.qvs"},
      {"C:\\My Skins\\a.qvs", "C:\\My Skins\\a.qvs"},  // unquoted, as a shell without quoting gives it
      {"\\\\server\\share\\a.qvs", "\\\\server\\share\\a.qvs"},
  };
  for (const auto& c : cases) EXPECT_EQ(InterpretHandOver(c.payload).skinPath, c.skinPath) << c.payload;
}

TEST(QueryProtocol, LinkBlockLayoutAndRoundTrip) {
  EXPECT_EQ(EncodeLinkBlock({}), std::string(1, '\0'));

  std::vector<PaneLink> links(2);
  links[0].start = 3, links[0].end = 7, links[0].target = "http://a";
  links[1].start = 300, links[1].end = 0x01020304, links[1].target = "";
  std::string block = EncodeLinkBlock(links);
  // A link takes 4 bytes of start, 4 of end, its target and a NUL, so 9 plus the target's length;
  // one zero byte closes the block. Here that is 17 + 9 + 1 = 27.
  EXPECT_EQ(block.size(), 9u * 2 + 8 + 0 + 1);
  EXPECT_EQ(block.substr(0, 8), std::string("\x03\0\0\0\x07\0\0\0", 8));
  // The second link begins after the first one's 17 bytes. 300 is 0x12C, stored lowest byte first
  // as 2C 01 00 00.
  EXPECT_EQ(block.substr(17, 8), std::string("\x2c\x01\0\0\x04\x03\x02\x01", 8));

  std::vector<DecodedLink> decoded;
  ASSERT_TRUE(DecodeLinkBlock(block, decoded));
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[0].target, "http://a");
  EXPECT_EQ(decoded[1].start, 300);
  EXPECT_EQ(decoded[1].end, 0x01020304);
}

TEST(QueryProtocol, PaneTextsAreSentWholeOrCutAfterAWholeLineAndSaySo) {
  EXPECT_EQ(EncodePaneText("a\r\nb"), std::string("a\r\nb\0", 5));
  EXPECT_FALSE(DecodePaneText(EncodePaneText("a\r\nb")).wholeLength);
  EXPECT_EQ(DecodePaneText(std::string(1, '\0')).text, "");

  std::string text;
  for (int k = 0; k < 50000; ++k) text += "+Сегодня запись " + std::to_string(k) + " и ещё немного текста строки\r\n";
  ASSERT_GT(text.size(), kMaxPaneTextRecord);
  const std::string record = EncodePaneText(text);
  EXPECT_LE(record.size(), kMaxPaneTextRecord);
  const DecodedPaneText sent = DecodePaneText(record);
  ASSERT_TRUE(sent.wholeLength);
  EXPECT_EQ(*sent.wholeLength, text.size());
  // A line of this text is shorter than 100 bytes, so going back to the last line end costs less
  // than that. A smaller result would mean that whole lines were lost.
  EXPECT_GT(sent.text.size(), kMaxPaneTextRecord - 100);
  EXPECT_EQ(text.compare(0, sent.text.size(), sent.text), 0);
  EXPECT_EQ(sent.text.substr(sent.text.size() - 2), "\r\n");  // whole lines only

  // One line longer than a record: cut within it.
  const DecodedPaneText oneLine = DecodePaneText(EncodePaneText(std::string(kMaxPaneTextRecord + 10, 'x')));
  EXPECT_EQ(oneLine.wholeLength, kMaxPaneTextRecord + 10);
  EXPECT_LT(oneLine.text.size(), kMaxPaneTextRecord);
}

TEST(QueryProtocol, MalformedLinkBlocksAreRefused) {
  std::vector<DecodedLink> decoded;
  // In order: no closing zero byte, a start cut after 3 bytes, a target without its NUL, and a
  // complete link with no closing byte after it.
  const std::string bad[] = {"", std::string("\x01\0\0", 3), std::string("\x01\0\0\0\x02\0\0\0abc", 11),
                             std::string("\x01\0\0\0\x02\0\0\0a\0", 10)};
  for (const std::string& b : bad) EXPECT_FALSE(DecodeLinkBlock(b, decoded)) << b.size();
}

}  // namespace
}  // namespace qv
