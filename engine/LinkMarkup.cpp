// Link markup in one pass over the text. Taking a link apart only ever removes characters
// (the opening tag with its target, and the closing tag), so the text is never rebuilt: the
// removed characters are marked as runs, and the shown text is what is left of it, in order.
// Removing markup can bring characters together into new markup (the halves of a closing tag,
// say); that markup is found exactly as if the text had been rebuilt after every link.
#include "engine/LinkMarkup.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace qv {
namespace {

constexpr std::string_view kLowerOpening = "<link=";
constexpr std::string_view kUpperOpening = "<LINK=";
constexpr std::string_view kLowerClosing = "</link>";
constexpr std::string_view kUpperClosing = "</LINK>";

// An opening tag: the position of its "<" and of its "=".
struct Opening {
  int first = -1;
  int equals = -1;
};

class MarkupCutter {
 public:
  explicit MarkupCutter(std::string_view text) : text_(text), size_(static_cast<int>(text.size())) {}

  std::string Run(int base, std::vector<PaneLink>& links);

 private:
  bool Removed(int p) const { return !runs_.empty() && runs_[p] != 0; }
  // A run's first character holds its last one, and its last character its first one; runs
  // are at least a tag long, so the two never share a place.
  int RunLast(int first) const { return runs_[first] - 2; }
  int RunFirst(int last) const { return -runs_[last] - 2; }
  // The kept neighbours of a kept character p (or of end_): -1 before the first, end_ after
  // the last.
  int Before(int p) const;
  int After(int p) const;
  // The first of the kept characters that end at last and spell word, or -1.
  int Spelled(int last, std::string_view word) const;
  // The last opening tag that ends before the character c, its "=" at floor or later.
  Opening FindOpening(int c, std::string_view tag, int floor) const;
  // Removes the kept characters from..to, both kept; returns the run they now belong to.
  std::pair<int, int> Remove(int from, int to);
  // Lowers lowerFloor_ when an opening tag in lower case now spans the place where a run
  // ends: the first few kept characters after last, up to stop.
  void CheckJoin(int last, int stop);

  // About the most links the text can give (each takes an opening and a closing tag; only
  // markup brought together by a cut comes on top), so that a line of many links fills its
  // list in place.
  size_t CountLinksAtMost() const;

  std::string_view text_;
  int size_;
  int end_ = 0;  // the characters before it have been read
  // Per character once a link was found: 0 kept, otherwise removed (see RunLast, RunFirst).
  std::vector<int> runs_;
  std::vector<int> marks_;  // the kept ">" read so far that close no link, in order
  // No kept opening tag in lower case has its "=" before this position: the search for one
  // stops here, so that text without lower-case tags is searched once, not at every link.
  int lowerFloor_ = 0;
};

int MarkupCutter::Before(int p) const {
  int q = p - 1;
  if (q >= 0 && Removed(q)) q = RunFirst(q) - 1;
  return q;
}

int MarkupCutter::After(int p) const {
  int q = p + 1;
  if (q < end_ && Removed(q)) q = RunLast(q) + 1;
  return q;
}

int MarkupCutter::Spelled(int last, std::string_view word) const {
  int p = last;
  for (size_t k = word.size(); k-- > 0;) {
    if (p < 0 || text_[p] != word[k]) return -1;
    if (k > 0) p = Before(p);
  }
  return p;
}

Opening MarkupCutter::FindOpening(int c, std::string_view tag, int floor) const {
  for (int q = Before(c); q >= floor && q >= 0; q = Before(q)) {
    if (text_[q] != '=') continue;
    const int first = Spelled(q, tag);
    if (first >= 0) return {first, q};
  }
  return {};
}

size_t MarkupCutter::CountLinksAtMost() const {
  auto count = [this](std::string_view start) {
    size_t n = 0;
    for (size_t at = text_.find(start); at != std::string_view::npos; at = text_.find(start, at + 2)) ++n;
    return n;
  };
  return std::min(count("</"), count("<L") + count("<l"));
}

std::pair<int, int> MarkupCutter::Remove(int from, int to) {
  for (int p = from;; p = After(p)) {
    runs_[p] = 1;
    if (p == to) break;
  }
  int first = from;
  int last = to;
  if (first > 0 && Removed(first - 1)) first = RunFirst(first - 1);
  if (last + 1 < end_ && Removed(last + 1)) last = RunLast(last + 1);
  runs_[first] = last + 2;
  runs_[last] = -(first + 2);
  return {first, last};
}

void MarkupCutter::CheckJoin(int last, int stop) {
  int q = last + 1;
  for (size_t k = 1; k < kLowerOpening.size() && q < stop; ++k, q = After(q)) {
    if (text_[q] == '=' && Spelled(q, kLowerOpening) >= 0) lowerFloor_ = std::min(lowerFloor_, q);
  }
}

std::string MarkupCutter::Run(int base, std::vector<PaneLink>& links) {
  // Each link found: its place in links and the characters its span starts and ends before.
  struct Span {
    size_t link;
    int start;
    int end;
  };
  std::vector<Span> spans;
  for (int i = 0; i < size_; ++i) {
    const void* mark = std::memchr(text_.data() + i, '>', static_cast<size_t>(size_ - i));
    if (!mark) break;
    i = static_cast<int>(static_cast<const char*>(mark) - text_.data());
    end_ = i + 1;
    int b = Spelled(i, kLowerClosing);
    if (b < 0) b = Spelled(i, kUpperClosing);
    if (b < 0) {
      marks_.push_back(i);
      continue;
    }
    // A closing tag: the link's target ends at the last ">" before it, and its opening tag is
    // the last one before that ">", in lower case if there is one.
    if (marks_.empty()) break;
    const int c = marks_.back();
    Opening open = FindOpening(c, kLowerOpening, lowerFloor_);
    if (open.first < 0) {
      lowerFloor_ = std::max(lowerFloor_, c);
      open = FindOpening(c, kUpperOpening, 0);
    }
    if (open.first < 0) break;

    if (runs_.empty()) {
      runs_.assign(text_.size(), 0);
      links.reserve(links.size() + CountLinksAtMost());
    }
    PaneLink link;
    for (int q = After(open.equals); q < c; q = After(q)) link.target += text_[q];
    spans.push_back({links.size(), open.first, b});
    links.push_back(std::move(link));
    const int removedLast = Remove(open.first, c).second;
    CheckJoin(removedLast, b);
    Remove(b, i);
    while (!marks_.empty() && marks_.back() >= open.first) marks_.pop_back();
  }
  if (runs_.empty()) return std::string(text_);

  // The kept characters in order. A span starts and ends at removed characters (the first of
  // its opening and of its closing tag), so every removed place learns where it lands in the
  // result: where the kept character after its run does.
  std::string out;
  out.reserve(text_.size());
  int p = 0;
  while (p < end_) {
    if (runs_[p] != 0) {
      const int last = RunLast(p);
      std::fill(runs_.begin() + p, runs_.begin() + last + 1, static_cast<int>(out.size()));
      p = last + 1;
      continue;
    }
    const int from = p;
    while (p < end_ && runs_[p] == 0) ++p;
    out.append(text_.data() + from, static_cast<size_t>(p - from));
  }
  out.append(text_.substr(static_cast<size_t>(end_)));  // after the last ">", or markup that stopped the reading
  for (const Span& s : spans) {
    links[s.link].start = base + runs_[s.start];
    links[s.link].end = base + runs_[s.end];
  }
  return out;
}

}  // namespace

size_t LastIndexOf(std::string_view text, std::string_view needle) { return text.rfind(needle); }

std::string ParseLinks(std::string_view text, int base, std::vector<PaneLink>& links) {
  // Positions in a pane are ints; no line read from a file comes near the limit.
  if (text.find("</") == std::string_view::npos || text.size() > static_cast<size_t>(INT_MAX)) {
    return std::string(text);
  }
  return MarkupCutter(text).Run(base, links);
}

}  // namespace qv
