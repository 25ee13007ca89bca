// The pane composer: one pass over the merged text collects the matches, a stable sort by day
// offset orders them, and each becomes one CR LF line of the pane text.
#include "engine/Compose.h"

#include <algorithm>
#include <cstring>

#include "engine/DateFile.h"
#include "engine/LeadingNumber.h"
#include "engine/MatchDate.h"

namespace qv {
namespace {

struct Match {
  int file = 0;
  int lineStart = 0;
  int lineLength = 0;
  int year = 0;  // the record's
  std::string text;
  Occurrence occurrence;
};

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
void AppendDate(std::string& out, const ComposeContext& c, const Occurrence& o) {
  out += '(';
  if (c.dateOrder == 0) {
    AppendNumber(out, o.day);
    out += '.';
    AppendNumber(out, o.month, 2);
  } else {
    AppendNumber(out, o.month, 2);
    out += '.';
    AppendNumber(out, o.day, 2);
  }
  if (c.showDay) {
    out += ", ";
    if (o.weekday >= 1 && o.weekday <= 7) out += c.words.WeekdayNames[o.weekday - 1];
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

}  // namespace

size_t LastIndexOf(std::string_view text, std::string_view needle) { return text.rfind(needle); }

int RuleMatch(const std::vector<Rule>& rules, int n) {
  for (size_t k = 0; k < rules.size(); ++k) {
    if (PatternMatches(rules[k].pattern, n)) return static_cast<int>(k);
  }
  return 0;
}

std::string ParseLinks(std::string_view input, int base, std::vector<PaneLink>& links) {
  std::string text(input);
  for (;;) {
    const size_t lower = text.find("</link>");
    const size_t upper = text.find("</LINK>");
    const size_t b = std::min(lower, upper);
    if (b == std::string::npos) break;
    const std::string_view before(text.data(), b);
    const size_t c = LastIndexOf(before, ">");
    if (c == std::string_view::npos) break;
    size_t e = LastIndexOf(before.substr(0, c), "<link=");
    if (e == std::string_view::npos) e = LastIndexOf(before.substr(0, c), "<LINK=");
    if (e == std::string_view::npos) break;
    PaneLink link;
    link.start = base + static_cast<int>(e);
    link.end = base + static_cast<int>(e + (b - c - 1));
    link.target = text.substr(e + 6, c - (e + 6));
    links.push_back(std::move(link));
    text = text.substr(0, e) + text.substr(c + 1, b - c - 1) + text.substr(b + 7);
  }
  return text;
}

int ComposeList(const ComposeContext& c, std::vector<DateFileEntry>& list, MessagePane& pane, std::string& title,
                int defaultPeriod) {
  pane.links.clear();
  pane.lineColourIndices.clear();
  pane.colourEntries.clear();
  const std::string merged = BuildMergedText(list, defaultPeriod, pane, c.words, c.files);

  const MatchOptions options{c.noYesterday, c.thousand};
  std::vector<Match> matches;
  DateRecord record;
  Occurrence occurrence;
  int file = 0;
  const size_t size = merged.size();
  const char* data = merged.data();
  size_t start = 0;
  while (start < size) {
    const void* cr = std::memchr(data + start, '\r', size - start);
    const size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - data) : size;
    const std::string_view line(data + start, end - start);
    if (ParseEntry(line, c.words, record)) {
      // Lines come in merged order, so the file index only moves forward.
      while (file < static_cast<int>(list.size()) && list[file].endOffset <= static_cast<int>(start)) ++file;
      if (file < static_cast<int>(list.size()) &&
          MatchDate(c.today, record, list[file].period, options, occurrence)) {
        Match m;
        m.file = file;
        m.lineStart = static_cast<int>(start);
        m.lineLength = static_cast<int>(end - start);
        m.year = record.year;
        m.text = record.text;
        m.occurrence = occurrence;
        matches.push_back(std::move(m));
      }
    }
    start = end + 2;
  }
  std::stable_sort(matches.begin(), matches.end(),
                   [](const Match& a, const Match& b) { return a.occurrence.offset < b.occurrence.offset; });

  std::string& out = pane.text;
  int todayLines = 0;
  for (const Match& m : matches) {
    const DateFileEntry& f = list[m.file];
    const Occurrence& o = m.occurrence;
    const int n = o.offset;
    pane.lineColourIndices.push_back(m.file);
    if (n == -1) {
      if (c.shortFormat) out += " -1 ";
      else out += c.words.Yesterday + ' ';
      out += f.yesterdayHeader;
    } else if (n == 0) {
      TodayEntry entry;
      entry.path = f.path;
      entry.offset = m.lineStart - (m.file > 0 ? list[m.file - 1].endOffset : 0);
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
      AppendDate(out, c, o);
      out += f.tomorrowHeader;
    }

    const std::string text = ParseLinks(m.text, static_cast<int>(out.size()), pane.links);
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

    if (o.thousand != 0) {
      out += " (";
      AppendNumber(out, o.thousand);
      if (!c.shortFormat) {
        out += ' ';
        out += c.words.Days;
      }
      out += ')';
    } else if (m.year != 0 && o.year > m.year) {
      const int k = o.year - m.year;
      out += " (";
      AppendNumber(out, k);
      if (!c.shortFormat) {
        out += RuleWord(c.words.OrdinalRules, k);
        out += ' ';
        out += c.words.Anniversary;
      }
      out += ')';
    }
    out += "\r\n";
  }
  return todayLines;
}

}  // namespace qv
