// Link markup taken apart in one pass must give what taking the links out one at a time and
// rebuilding the text after each gives: the same shown text, targets and spans, also where
// removing markup brings new markup together, and for tags nested or out of order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/LinkMarkup.h"

namespace qv {
namespace {

// The model: the first closing tag, the last ">" before it, the last opening tag (lower case
// first) before that; cut both tags out, rebuild the text, and start again. A span found
// earlier moves with every later cut; a place inside removed markup lands where it was cut.
size_t Moved(size_t p, size_t e, size_t c, size_t b) {
  const size_t opening = c + 1 - e;
  if (p <= e) return p;
  if (p <= c + 1) return e;
  if (p <= b) return p - opening;
  if (p < b + 7) return b - opening;
  return p - opening - 7;
}

std::string RebuildingModel(std::string text, int base, std::vector<PaneLink>& links) {
  const size_t firstLink = links.size();
  for (;;) {
    const size_t b = std::min(text.find("</link>"), text.find("</LINK>"));
    if (b == std::string::npos) break;
    const std::string_view before(text.data(), b);
    const size_t c = before.rfind('>');
    if (c == std::string_view::npos) break;
    size_t e = before.substr(0, c).rfind("<link=");
    if (e == std::string_view::npos) e = before.substr(0, c).rfind("<LINK=");
    if (e == std::string_view::npos) break;
    for (size_t k = firstLink; k < links.size(); ++k) {
      links[k].start = base + static_cast<int>(Moved(links[k].start - base, e, c, b));
      links[k].end = base + static_cast<int>(Moved(links[k].end - base, e, c, b));
    }
    PaneLink link;
    link.start = base + static_cast<int>(e);
    link.end = base + static_cast<int>(e + (b - c - 1));
    link.target = text.substr(e + 6, c - (e + 6));
    links.push_back(link);
    text = text.substr(0, e) + text.substr(c + 1, b - c - 1) + text.substr(b + 7);
  }
  return text;
}

void ExpectSameAsModel(const std::string& text) {
  std::vector<PaneLink> expectedLinks(1), links(1);  // a link of an earlier line stays as it is
  expectedLinks[0].start = links[0].start = 3;
  const std::string expected = RebuildingModel(text, 40, expectedLinks);
  const std::string shown = ParseLinks(text, 40, links);
  ASSERT_EQ(shown, expected) << text;
  ASSERT_EQ(links.size(), expectedLinks.size()) << text;
  for (size_t k = 0; k < links.size(); ++k) {
    EXPECT_EQ(links[k].start, expectedLinks[k].start) << text << " link " << k;
    EXPECT_EQ(links[k].end, expectedLinks[k].end) << text << " link " << k;
    EXPECT_EQ(links[k].target, expectedLinks[k].target) << text << " link " << k;
  }
}

TEST(ParseLinks, MarkupBroughtTogetherByACut) {
  const char* texts[] = {
      "</lin<link=x>k</link>>",                    // the halves of a closing tag meet
      "<link=a>x</lin<link=b>k</link>>",           // ... and close the outer link
      "<link=a>p<li<link=b>nk=q</link>>r</link>",  // an opening tag in lower case meets
      "<LINK=a>p<li<LINK=b>nk=q</LINK>>r</LINK>",
      // ... behind text already searched in vain for lower-case tags
      "<li<LINK=B>nk=q<LINK=A>x</LINK></LINK>>r</link>",
      "<LINK=a>x<link=b</link>>y</link>",  // an opening tag inside the shown text
      "<LINK=a>1</LINK><LINK=b>2</LINK>>3</link>",
      "<link=a><link=b>x</link></link></link>",  // one closing tag too many
  };
  for (const char* text : texts) ExpectSameAsModel(text);
}

// Random texts made of pieces of markup: every way tags can be nested, broken, joined or left
// open, in both letter cases.
TEST(ParseLinks, RandomMarkupAsTheModel) {
  const std::vector<std::string> pieces = {"<link=", "<LINK=", "</link>", "</LINK>", ">",  "<",     "/", "l",   "ink",
                                           "INK",    "nk=",    "=",       "x",       "yz", "</lin", "k", "<li", "</"};
  std::mt19937 random(20011110);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    ExpectSameAsModel(text);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qv
