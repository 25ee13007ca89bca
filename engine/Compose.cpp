// The pane composer: one pass over the merged text collects the matches, a stable sort by day
// offset orders them, and each becomes one CR LF line of the pane text.
#include "engine/Compose.h"

#include <algorithm>
#include <deque>
#include <cstring>

#include "engine/DateFile.h"
#include "text/LeadingNumber.h"
#include "engine/MatchDate.h"

namespace qv {
namespace {

// A matching line, kept small: its text stays in the merged text, and only what the line's
// layout needs of the record and its occurrence is held.
struct Match {
  int lineStart = 0;
  int lineLength = 0;
  int textOffset = 0;  // of the entry text within the line; the text runs to the line's end
  int file = 0;
  int offset = 0;  // days from today
  int suffix = 0;  // the thousand-day count, or the anniversary number
  unsigned char day = 0, month = 0, weekday = 0;
  unsigned char suffixKind = 0;  // kNoSuffix, kThousandSuffix, kAnniversarySuffix
};
enum : unsigned char { kNoSuffix, kThousandSuffix, kAnniversarySuffix };

void AppendNumber(std::string& out, long long n, int minDigits = 1) {
  char buffer[24];
  int len = 0;
  const bool negative = n < 0;
  unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  do {
    buffer[len++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (len < minDigits) buffer[len++] = '0';
  if (negative) out += '-';
  while (len > 0) out += buffer[--len];
}

// "(d.mm" or "(mm.dd", with ", weekday" when asked, then ") ".
void AppendDate(std::string& out, const ComposeContext& c, int day, int month, int weekday) {
  out += '(';
  if (c.dateOrder == 0) {
    AppendNumber(out, day);
    out += '.';
    AppendNumber(out, month, 2);
  } else {
    AppendNumber(out, month, 2);
    out += '.';
    AppendNumber(out, day, 2);
  }
  if (c.showDay) {
    out += ", ";
    if (weekday >= 1 && weekday <= 7) out += c.words.WeekdayNames[weekday - 1];
  }
  out += ") ";
}

const std::string& RuleWord(const std::vector<Rule>& rules, int n) {
  static const std::string kNone;
  if (rules.empty()) return kNone;
  return rules[RuleMatch(rules, n)].word;
}

long long PowerOfTen(size_t m) {
  long long p = 1;
  for (size_t i = 0; i < m && p <= 1000000000000LL; ++i) p *= 10;
  return p;
}

bool PatternMatches(std::string_view pattern, int n) {
  if (pattern == "*") return true;
  const long long value = n;
  if (!pattern.empty() && pattern[0] == '*') {
    return value % PowerOfTen(pattern.size() - 1) == LeadingNumber(pattern.substr(1));
  }
  const size_t q = pattern.find('?');
  if (q == std::string_view::npos) return false;
  const size_t length = pattern.size();
  return (value % PowerOfTen(length)) / PowerOfTen(length - q) == LeadingNumber(pattern.substr(0, q));
}

// A lone CR ending a header and an LF starting the entry text would join into a line break
// inside one composed line, and every later line would take its neighbour's colour. Such a
// CR becomes a space, so that nothing moves the links or marks already placed on the line.
void KeepOneLine(std::string& out, size_t lineBegin) {
  for (size_t at = out.find("\r\n", lineBegin); at != std::string::npos; at = out.find("\r\n", at + 1)) out[at] = ' ';
}

}  // namespace

int RuleMatch(const std::vector<Rule>& rules, int n) {
  for (size_t k = 0; k < rules.size(); ++k) {
    if (PatternMatches(rules[k].pattern, n)) return static_cast<int>(k);
  }
  return 0;
}

int ComposeList(const ComposeContext& c, std::vector<DateFileEntry>& list, MessagePane& pane, std::string& title,
                int defaultPeriod) {
  pane.links.clear();
  pane.lineColourIndices.clear();
  pane.colourEntries.clear();
  const std::string merged = BuildMergedText(list, defaultPeriod, pane, c.words, c.files);

  const MatchOptions options{c.noYesterday, c.thousand};
  // A deque grows without copying what it holds, so a long list of matches is never held twice.
  std::deque<Match> matches;
  DateRecord record;
  Occurrence o;
  int file = 0;
  const size_t size = merged.size();
  const char* data = merged.data();
  size_t textBytes = 0;
  size_t start = 0;
  while (start < size) {
    const void* cr = std::memchr(data + start, '\r', size - start);
    const size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - data) : size;
    const std::string_view line(data + start, end - start);
    size_t textStart = 0;
    if (ParseEntryFields(line, c.words, record, textStart)) {
      // Lines come in merged order, so the file index only moves forward.
      while (file < static_cast<int>(list.size()) && list[file].endOffset <= static_cast<int>(start)) ++file;
      if (file < static_cast<int>(list.size()) && MatchDate(c.today, record, list[file].period, options, o)) {
        Match m;
        m.lineStart = static_cast<int>(start);
        m.lineLength = static_cast<int>(line.size());
        m.textOffset = static_cast<int>(textStart);
        m.file = file;
        m.offset = o.offset;
        m.day = static_cast<unsigned char>(o.day);
        m.month = static_cast<unsigned char>(o.month);
        m.weekday = static_cast<unsigned char>(o.weekday);
        if (o.thousand != 0) {
          m.suffixKind = kThousandSuffix;
          m.suffix = o.thousand;
        } else if (record.year != 0 && o.year > record.year) {
          m.suffixKind = kAnniversarySuffix;
          m.suffix = o.year - record.year;
        }
        matches.push_back(m);
        textBytes += line.size() - textStart;
      }
    }
    start = end + 2;
  }

  // The order: by day offset, and within one offset the order of the merged text. Sorting
  // indices keeps the extra memory at a few bytes a match.
  std::vector<int> order(matches.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return matches[a].offset < matches[b].offset; });

  // Room for every line at once: the entry texts (links only shorten them) and, per line, the
  // longest prefix, header and suffix the layouts can give.
  size_t longestHeader = 0;
  for (const DateFileEntry& f : list) {
    longestHeader = std::max({longestHeader, f.yesterdayHeader.size(), f.todayHeader.size(), f.tomorrowHeader.size()});
  }
  size_t longestRule = 0;
  for (const Rule& r : c.words.PluralRules) longestRule = std::max(longestRule, r.word.size());
  for (const Rule& r : c.words.OrdinalRules) longestRule = std::max(longestRule, r.word.size());
  size_t longestWeekday = 0;
  for (const std::string& w : c.words.WeekdayNames) longestWeekday = std::max(longestWeekday, w.size());
  const size_t longestWord = std::max({c.words.Yesterday.size(), c.words.Today.size() + 1, c.words.Tomorrow.size(),
                                       c.words.In.size() + longestRule + 40 + longestWeekday});
  const size_t lineExtra = longestWord + longestHeader + 32 + longestRule + c.words.Anniversary.size() +
                           c.words.Days.size() + 2;
  pane.text.reserve(pane.text.size() + textBytes + matches.size() * lineExtra);
  pane.lineColourIndices.reserve(matches.size());

  std::string& out = pane.text;
  int todayLines = 0;
  for (int index : order) {
    const Match& m = matches[index];
    const DateFileEntry& f = list[m.file];
    const int n = m.offset;
    pane.lineColourIndices.push_back(m.file);
    const size_t lineBegin = out.size();
    if (n == -1) {
      if (c.shortFormat) out += " -1 ";
      else out += c.words.Yesterday + ' ';
      out += f.yesterdayHeader;
    } else if (n == 0) {
      TodayEntry entry;
      entry.path = f.path;
      entry.offset = SourceOffset(f.layout, m.lineStart - (m.file > 0 ? list[m.file - 1].endOffset : 0));
      entry.pane = &pane;
      entry.markPosition = static_cast<int>(out.size());
      entry.lineText.assign(merged, m.lineStart, m.lineLength);
      c.todayEntries.push_back(std::move(entry));
      if (c.shortFormat) out += "+ 0 ";
      else out += '+' + c.words.Today + ' ';
      out += f.todayHeader;
      ++todayLines;
    } else if (n == 1) {
      if (c.shortFormat) out += " +1 ";
      else out += c.words.Tomorrow + ' ';
      out += f.tomorrowHeader;
    } else {
      if (c.shortFormat) {
        out += " +";
        AppendNumber(out, n);
        out += ' ';
      } else {
        out += c.words.In;
        out += ' ';
        AppendNumber(out, n);
        out += ' ';
        out += RuleWord(c.words.PluralRules, n);
        out += ' ';
      }
      AppendDate(out, c, m.day, m.month, m.weekday);
      out += f.tomorrowHeader;
    }

    const std::string_view entryText(data + m.lineStart + m.textOffset, m.lineLength - m.textOffset);
    const std::string text = ParseLinks(entryText, static_cast<int>(out.size()), pane.links);
    if (n == 0) {
      if (title.empty()) {
        title = c.languageInUse && c.titleWord ? *c.titleWord : c.words.Today;
        title += ' ';
      } else {
        title += " | ";
      }
      title += f.todayHeader;
      title += text;
    }
    out += text;

    if (m.suffixKind == kThousandSuffix) {
      out += " (";
      AppendNumber(out, m.suffix);
      if (!c.shortFormat) {
        out += ' ';
        out += c.words.Days;
      }
      out += ')';
    } else if (m.suffixKind == kAnniversarySuffix) {
      out += " (";
      AppendNumber(out, m.suffix);
      if (!c.shortFormat) {
        out += RuleWord(c.words.OrdinalRules, m.suffix);
        out += ' ';
        out += c.words.Anniversary;
      }
      out += ')';
    }
    KeepOneLine(out, lineBegin);
    out += "\r\n";
  }
  return todayLines;
}

}  // namespace qv
