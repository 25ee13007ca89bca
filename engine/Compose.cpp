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

// What a line shows before the file's header: the day in words ("+" first on a today line)
// and, from the third day on, the date; or the short forms of the same.
void AppendLead(std::string& out, const ComposeContext& c, const Match& m) {
  const int n = m.offset;
  if (n >= -1 && n <= 1) {
    if (c.shortFormat) {
      out += n == -1 ? " -1 " : n == 0 ? "+ 0 " : " +1 ";
    } else {
      if (n == 0) out += '+';
      out += n == -1 ? c.words.Yesterday : n == 0 ? c.words.Today : c.words.Tomorrow;
      out += ' ';
    }
    return;
  }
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
}

bool HoldsCr(std::string_view s) { return s.find('\r') != std::string_view::npos; }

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

// Where position p of a line lands once the opening tag [e, c] and the closing tag at b (seven
// bytes) are cut out of it.
size_t ShiftPastRemoval(size_t p, size_t e, size_t c, size_t b) {
  const size_t opening = c + 1 - e;
  if (p <= e) return p;
  if (p <= c + 1) return e;
  if (p <= b) return p - opening;
  if (p < b + 7) return b - opening;
  return p - opening - 7;
}

// The match indices by day offset, and within one offset in the order of the merged text.
// Offsets run from -1 to the period, so the indices are counted into one bucket per offset in
// a single pass; only a range far wider than the list (a huge period) takes a sort instead.
// Sorting indices keeps the extra memory at a few bytes a match.
std::vector<int> OrderByOffset(const std::deque<Match>& matches) {
  std::vector<int> order(matches.size());
  if (matches.empty()) return order;
  int lowest = matches.front().offset, highest = lowest;
  for (const Match& m : matches) {
    lowest = std::min(lowest, m.offset);
    highest = std::max(highest, m.offset);
  }
  const size_t range = static_cast<size_t>(static_cast<long long>(highest) - lowest) + 1;
  if (range > std::max<size_t>(matches.size(), 4096)) {
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return matches[a].offset < matches[b].offset; });
    return order;
  }
  // next[k] is where the next index of offset lowest + k goes.
  std::vector<int> next(range + 1, 0);
  for (const Match& m : matches) ++next[m.offset - lowest + 1];
  for (size_t k = 1; k < next.size(); ++k) next[k] += next[k - 1];
  int index = 0;
  for (const Match& m : matches) order[next[m.offset - lowest]++] = index++;
  return order;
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
  if (input.find("</") == std::string_view::npos) return text;
  const size_t firstLink = links.size();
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
    // A link found earlier may lie inside or after the markup removed now (nested or
    // out-of-order tags): its span moves with the text, so that it never points past the line.
    for (size_t k = firstLink; k < links.size(); ++k) {
      links[k].start = base + static_cast<int>(ShiftPastRemoval(links[k].start - base, e, c, b));
      links[k].end = base + static_cast<int>(ShiftPastRemoval(links[k].end - base, e, c, b));
    }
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

  const std::vector<int> order = OrderByOffset(matches);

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

  // Entry texts hold no CR (the lines are cut at each one), so a line break can only come
  // into a composed line through a word or a header that holds one.
  bool piecesHoldCr = HoldsCr(c.words.Yesterday) || HoldsCr(c.words.Today) || HoldsCr(c.words.Tomorrow) ||
                      HoldsCr(c.words.In) || HoldsCr(c.words.Days) || HoldsCr(c.words.Anniversary);
  for (const Rule& r : c.words.PluralRules) piecesHoldCr = piecesHoldCr || HoldsCr(r.word);
  for (const Rule& r : c.words.OrdinalRules) piecesHoldCr = piecesHoldCr || HoldsCr(r.word);
  for (const std::string& w : c.words.WeekdayNames) piecesHoldCr = piecesHoldCr || HoldsCr(w);
  for (const DateFileEntry& f : list) {
    piecesHoldCr = piecesHoldCr || HoldsCr(f.yesterdayHeader) || HoldsCr(f.todayHeader) || HoldsCr(f.tomorrowHeader);
  }

  std::string& out = pane.text;
  int todayLines = 0;
  std::string lead;
  const Match* leadOf = nullptr;
  for (int index : order) {
    const Match& m = matches[index];
    const DateFileEntry& f = list[m.file];
    const int n = m.offset;
    pane.lineColourIndices.push_back(m.file);
    const size_t lineBegin = out.size();
    if (n == 0) {
      TodayEntry entry;
      entry.path = f.path;
      entry.offset = SourceOffset(f.layout, m.lineStart - (m.file > 0 ? list[m.file - 1].endOffset : 0));
      entry.pane = &pane;
      entry.markPosition = static_cast<int>(out.size());
      entry.lineText.assign(merged, m.lineStart, m.lineLength);
      c.todayEntries.push_back(std::move(entry));
      ++todayLines;
    }
    // The lines come in order of their day, so the lead is worked out once for each day.
    if (!leadOf || leadOf->offset != n || leadOf->day != m.day || leadOf->month != m.month ||
        leadOf->weekday != m.weekday) {
      lead.clear();
      AppendLead(lead, c, m);
      leadOf = &m;
    }
    out += lead;
    out += n == -1 ? f.yesterdayHeader : n == 0 ? f.todayHeader : f.tomorrowHeader;

    const std::string_view entryText(data + m.lineStart + m.textOffset, m.lineLength - m.textOffset);
    // Most entries hold no markup: their text goes to the pane as it stands, without a copy.
    std::string parsed;
    const bool markup = entryText.find("</") != std::string_view::npos;
    if (markup) parsed = ParseLinks(entryText, static_cast<int>(out.size()), pane.links);
    const std::string_view text = markup ? std::string_view(parsed) : entryText;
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
    if (piecesHoldCr) KeepOneLine(out, lineBegin);
    out += "\r\n";
  }
  return todayLines;
}

}  // namespace qv
