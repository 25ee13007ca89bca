// The pane composer: one pass over the merged text composes every matching line into the lines
// of its day offset, and the days joined in order make the pane text.
#include "engine/Compose.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <new>

#include "engine/DateFile.h"
#include "engine/MatchDate.h"
#include "engine/OccurrenceCache.h"
#include "engine/UserFileEdit.h"
#include "text/LeadingNumber.h"

namespace qv {
namespace {

// What the layout of a matching line needs of its record and its occurrence.
struct Match {
  int file = 0;
  int offset = 0;  // days from today
  int suffix = 0;  // the thousand-day count, or the anniversary number
  unsigned char day = 0, month = 0, weekday = 0;
  unsigned char suffixKind = 0;  // kNoSuffix, kThousandSuffix, kAnniversarySuffix
  int sourceOffset = -1;         // of the entry line in its file's bytes
  unsigned lineHash = 0;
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

// A text that grows in place where it can: realloc moves a large block by remapping its pages
// rather than copying them, so the lines of a long day are written once.
class GrowingText {
 public:
  GrowingText() = default;
  GrowingText(const GrowingText&) = delete;
  GrowingText& operator=(const GrowingText&) = delete;
  ~GrowingText() { std::free(data_); }

  size_t size() const { return size_; }
  std::string_view view() const { return std::string_view(data_, size_); }
  void append(std::string_view s) {
    if (s.size() > capacity_ - size_) Grow(size_ + s.size());
    std::memcpy(data_ + size_, s.data(), s.size());
    size_ += s.size();
  }
  void release() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
  }

 private:
  void Grow(size_t needed) {
    const size_t capacity = std::max({needed, capacity_ * 2, size_t{256}});
    char* grown = static_cast<char*>(std::realloc(data_, capacity));
    if (!grown) throw std::bad_alloc();
    data_ = grown;
    capacity_ = capacity;
  }

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The composed lines of one day offset, in the order of the merged text. Lines go to their day
// as the merged text is read, front to back, and the days are joined in the order of their
// offsets at the end: the pane comes out ordered without a sort, and no line is visited twice.
struct DayLines {
  int offset = 0;
  GrowingText text;
  std::vector<PaneLine> lines;  // beside each line of text
  std::vector<PaneLink> links;  // positions within text
  // What every line of the day shows before its header, and the date it was made for.
  std::string lead;
  unsigned char leadDay = 0, leadMonth = 0, leadWeekday = 0;
};

// The days that have lines. Offsets run from -1 to the period, so the usual ones are found by
// index; an offset beyond (a file with a long period of its own) is kept in a map.
class DayTable {
 public:
  DayLines& Of(int offset) {
    int& slot = offset >= -1 && offset < kIndexed - 1 ? indexed_[offset + 1] : far_[offset];
    if (slot == 0) {
      days_.emplace_back();
      days_.back().offset = offset;
      slot = static_cast<int>(days_.size());
    }
    return days_[slot - 1];
  }
  std::vector<DayLines*> All() {
    std::vector<DayLines*> all;
    all.reserve(days_.size());
    for (DayLines& d : days_) all.push_back(&d);
    return all;
  }

 private:
  static constexpr int kIndexed = 1024;
  std::vector<int> indexed_ = std::vector<int>(kIndexed, 0);  // 1 + the index in days_; 0 = no lines yet
  std::map<int, int> far_;
  std::deque<DayLines> days_;  // a deque keeps each day in place while others are added
};

// One composed line, with its CR LF, at the end of the day's lines: the lead, the file's header,
// the entry text without its link markup, and the thousand-day or anniversary suffix. A today
// line extends the title too.
void ComposeLine(const ComposeContext& c, const DateFileEntry& f, const Match& m, int todayEntry,
                 std::string_view entryText, bool piecesHoldCr, DayLines& day, std::string& out, std::string& title) {
  const int n = m.offset;
  out.clear();
  day.lines.push_back(PaneLine{m.file, m.offset, todayEntry, m.sourceOffset, m.lineHash});
  // A day's date follows from its offset, so the lead is worked out once for each day.
  if (day.lead.empty() || day.leadDay != m.day || day.leadMonth != m.month || day.leadWeekday != m.weekday) {
    day.lead.clear();
    AppendLead(day.lead, c, m);
    day.leadDay = m.day;
    day.leadMonth = m.month;
    day.leadWeekday = m.weekday;
  }
  out += day.lead;
  out += n == -1 ? f.yesterdayHeader : n == 0 ? f.todayHeader : f.tomorrowHeader;

  // Most entries hold no markup: their text goes to the pane as it stands, without a copy.
  std::string parsed;
  const bool markup = entryText.find("</") != std::string_view::npos;
  if (markup) parsed = ParseLinks(entryText, static_cast<int>(day.text.size() + out.size()), day.links);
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
  if (piecesHoldCr) KeepOneLine(out, 0);
  out += "\r\n";
  day.text.append(out);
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
  pane.lines.clear();
  pane.colourEntries.clear();
  std::string merged = BuildMergedText(list, defaultPeriod, pane, c.words, c.files);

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

  OccurrenceCache occurrences(c.today, MatchOptions{c.noYesterday, c.thousand});
  DayTable days;
  std::string composed;
  DateRecord record;
  Occurrence o;
  int file = 0;
  int todayLines = 0;
  const size_t size = merged.size();
  const char* data = merged.data();
  size_t start = 0;
  while (start < size) {
    const void* cr = std::memchr(data + start, '\r', size - start);
    const size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - data) : size;
    const std::string_view line(data + start, end - start);
    size_t textStart = 0;
    if (ParseEntryFields(line, c.words, record, textStart)) {
      // Lines come in merged order, so the file index only moves forward.
      while (file < static_cast<int>(list.size()) && list[file].endOffset <= static_cast<int>(start)) ++file;
      if (file < static_cast<int>(list.size()) && occurrences.Match(record, list[file].period, o)) {
        Match m;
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
        const DateFileEntry& f = list[file];
        DayLines& day = days.Of(m.offset);
        m.sourceOffset = SourceOffset(f.layout, static_cast<int>(start) - (file > 0 ? list[file - 1].endOffset : 0));
        m.lineHash = LineHash(line);
        int todayEntry = -1;
        if (m.offset == 0) {
          TodayEntry entry;
          entry.path = f.path;
          entry.offset = m.sourceOffset;
          entry.lineText.assign(line);
          todayEntry = static_cast<int>(c.todayEntries.size());
          c.todayEntries.push_back(std::move(entry));
          ++todayLines;
        }
        ComposeLine(c, f, m, todayEntry, line.substr(textStart), piecesHoldCr, day, composed, title);
      }
    }
    start = end + 2;
  }
  // The days in the order of their offsets, each day's lines in the order of the merged text.
  std::vector<DayLines*> ordered = days.All();
  std::sort(ordered.begin(), ordered.end(), [](const DayLines* a, const DayLines* b) { return a->offset < b->offset; });
  std::string& out = pane.text;
  size_t total = out.size();
  size_t lineCount = 0, linkCount = pane.links.size();
  for (const DayLines* d : ordered) {
    total += d->text.size();
    lineCount += d->lines.size();
    linkCount += d->links.size();
  }
  // Everything the lines need of the merged text is copied out of it now. Its room, already
  // in memory, takes the pane text when that fills at least half of it.
  merged.clear();
  if (out.empty() && total <= merged.capacity() && total >= merged.capacity() / 2) out.swap(merged);
  std::string().swap(merged);
  out.reserve(total);
  pane.lines.reserve(pane.lines.size() + lineCount);
  pane.links.reserve(linkCount);
  for (DayLines* d : ordered) {
    const int base = static_cast<int>(out.size());
    for (PaneLink& link : d->links) {
      link.start += base;
      link.end += base;
      pane.links.push_back(std::move(link));
    }
    pane.lines.insert(pane.lines.end(), d->lines.begin(), d->lines.end());
    out += d->text.view();
    // Each day's lines are let go once copied, so the pane is never held twice whole.
    d->text.release();
    std::vector<PaneLine>().swap(d->lines);
    std::vector<PaneLink>().swap(d->links);
  }
  return todayLines;
}

}  // namespace qv
