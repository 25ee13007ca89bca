// Reading and merging date list files, and the entry-line grammar.
#include "engine/DateFile.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "platform/FileSystem.h"
#include "text/Cp1251.h"
#include "text/FileText.h"
#include "text/LeadingNumber.h"

namespace qv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A run of digits at i; i moves past it. Saturates rather than wrapping, so that a huge day
// number stays out of range instead of coming back as a small one.
int ReadDigits(std::string_view s, size_t& i) {
  constexpr int kCap = 999999999;
  long long value = 0;
  while (i < s.size() && IsDigit(s[i])) {
    value = std::min<long long>(value * 10 + (s[i] - '0'), kCap);
    ++i;
  }
  return static_cast<int>(value);
}

// A non-empty prefix; the first byte is compared here, since nearly every line differs there.
bool StartsWith(std::string_view s, std::string_view prefix) {
  return !prefix.empty() && !s.empty() && s[0] == prefix[0] && s.starts_with(prefix);
}

}  // namespace

void FindDirectives(std::string_view text, std::span<const std::string_view> markers,
                    std::span<std::optional<std::string_view>> values) {
  // One pass over the text for each byte that markers begin with (the built-in ones all begin
  // with ';'): at each occurrence of it, the markers of that byte not found yet are tried.
  std::vector<bool> tried(markers.size(), false);
  for (size_t k = 0; k < markers.size(); ++k) {
    values[k].reset();
    if (markers[k].empty()) tried[k] = true;
  }
  for (size_t k = 0; k < markers.size(); ++k) {
    if (tried[k]) continue;
    const char first = markers[k][0];
    size_t missing = 0;
    for (size_t j = k; j < markers.size(); ++j) {
      if (!tried[j] && markers[j][0] == first) {
        tried[j] = true;
        ++missing;
      }
    }
    for (size_t at = text.find(first); at != std::string_view::npos && missing > 0; at = text.find(first, at + 1)) {
      const std::string_view rest = text.substr(at);
      for (size_t j = k; j < markers.size(); ++j) {
        if (values[j] || markers[j].empty() || markers[j][0] != first || !rest.starts_with(markers[j])) continue;
        const size_t begin = at + markers[j].size();
        size_t end = text.find("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        values[j] = text.substr(begin, end - begin);
        --missing;
      }
    }
  }
}

std::array<std::string_view, kDirectiveCount> DirectiveMarkers(const EngineWords& words) {
  return {words.YesterdayMarker, words.TodayMarker,        words.TomorrowMarker,
          words.PeriodMarker,    words.SecondColourMarker, words.ColourMarker};
}

bool FindDirective(std::string_view text, std::string_view marker, std::string_view& value) {
  std::optional<std::string_view> found;
  FindDirectives(text, std::span(&marker, 1), std::span(&found, 1));
  if (found) value = *found;
  return found.has_value();
}

unsigned ParseColour(std::string_view value) {
  const size_t c1 = value.find(',');
  if (c1 == std::string_view::npos || c1 + 1 >= value.size()) return kSkinColour;
  const size_t c2 = value.find(',', c1 + 1);
  if (c2 == std::string_view::npos) return kSkinColour;
  const unsigned red = static_cast<unsigned>(LeadingNumber(value.substr(0, c1))) & 0xFF;
  const unsigned green = static_cast<unsigned>(LeadingNumber(value.substr(c1 + 1, c2 - c1 - 1))) & 0xFF;
  const unsigned blue = static_cast<unsigned>(LeadingNumber(value.substr(c2 + 1))) & 0xFF;
  return red + 256 * green + 65536 * blue;
}

std::string BuildMergedText(std::vector<DateFileEntry>& list, int defaultPeriod, MessagePane& pane,
                            const EngineWords& words, FileSystem& files) {
  // Every file is read first, so that the merged text is allocated once at its final size:
  // growing it file by file would hold up to three times the input while it is copied. A list
  // of one file takes that file's buffer over whole.
  std::vector<std::string> texts(list.size());
  size_t total = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string& data = texts[i];
    list[i].layout = FileTextLayout();
    if (!files.ReadFile(list[i].path, data)) {
      data.clear();
      continue;
    }
    data = FileText(std::move(data), list[i].layout);
    // Offsets into the merged text are ints; a list too large for them stops taking files.
    if (total + data.size() + 2 > static_cast<size_t>(INT_MAX)) {
      std::string().swap(data);
      list[i].layout = FileTextLayout();
      continue;
    }
    if (!data.empty()) total += data.size() + 2;
  }

  std::string merged;
  size_t readable = 0;
  for (const std::string& data : texts) readable += data.empty() ? 0 : 1;
  if (readable > 1) merged.reserve(total);
  for (size_t i = 0; i < list.size(); ++i) {
    DateFileEntry& file = list[i];
    std::string& data = texts[i];
    file.yesterdayHeader.clear();
    file.todayHeader.clear();
    file.tomorrowHeader.clear();
    file.period = defaultPeriod;
    file.endOffset = static_cast<int>(merged.size());
    if (data.empty()) {
      pane.colourEntries.push_back(LineColour{kSkinColour, kSkinColour, defaultPeriod});
      continue;
    }
    const bool endsWithLineEnd = data.size() >= 2 && data[data.size() - 2] == '\r' && data.back() == '\n';
    const size_t start = merged.size();
    if (readable == 1) {
      if (!endsWithLineEnd && data.capacity() < data.size() + 2) {
        std::string exact;
        exact.reserve(data.size() + 2);
        exact.append(data);
        data.swap(exact);
      }
      merged.swap(data);
    } else {
      merged.append(data);
    }
    std::string().swap(data);
    if (!endsWithLineEnd) merged.append("\r\n");
    file.endOffset = static_cast<int>(merged.size());

    // The directives are looked for in the file's own text, so that a marker of one file is
    // never found in the next.
    const std::string_view text = std::string_view(merged).substr(start);
    DirectiveValues values;
    FindDirectives(text, DirectiveMarkers(words), values);
    if (values[kYesterdayDirective]) file.yesterdayHeader = *values[kYesterdayDirective];
    if (values[kTodayDirective]) file.todayHeader = *values[kTodayDirective];
    if (values[kTomorrowDirective]) file.tomorrowHeader = *values[kTomorrowDirective];
    if (values[kPeriodDirective]) file.period = LeadingNumber(*values[kPeriodDirective]);
    LineColour colour;
    if (values[kSecondColourDirective]) colour.base = ParseColour(*values[kSecondColourDirective]);
    if (values[kColourDirective]) colour.highlight = ParseColour(*values[kColourDirective]);
    colour.period = file.period != 0 ? file.period : defaultPeriod;
    pane.colourEntries.push_back(colour);
  }
  return merged;
}

bool ParseEntryFields(std::string_view line, const EngineWords& words, DateRecord& out, size_t& textStart) {
  if (line.size() < 3) return false;
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i >= line.size() || line[i] == ';') return false;

  DateRecord r;
  const std::string_view rest = line.substr(i);
  EasterKind kind = EasterKind::None;
  size_t keywordLength = 0;
  if (StartsWith(rest, words.OrthodoxEaster)) {
    kind = EasterKind::Orthodox;
    keywordLength = words.OrthodoxEaster.size();
  } else if (StartsWith(rest, words.WesternEaster)) {
    kind = EasterKind::Western;
    keywordLength = words.WesternEaster.size();
  }
  if (kind != EasterKind::None) {
    const size_t from = i + keywordLength;
    const size_t space = line.find(' ', from);
    // Without a space after the keyword the entry is empty: a record that matches nothing.
    size_t t = line.size();
    if (space != std::string_view::npos) {
      r.easter = kind;
      r.easterOffset = LeadingNumber(line.substr(from, space - from));
      t = space + 1;
      while (t < line.size() && IsBlank(line[t])) ++t;
    }
    out.day = out.weekday = out.week = out.month = out.year = 0;
    out.easter = r.easter;
    out.easterOffset = r.easterOffset;
    textStart = t;
    return true;
  }

  r.day = ReadDigits(line, i);
  if (i < line.size() && line[i] != '.' && line[i] != '/' && line[i] != ' ') {
    const size_t begin = i;
    while (i < line.size() && line[i] != '.' && line[i] != '/' && line[i] != ' ' && !IsDigit(line[i])) ++i;
    const std::string_view word = line.substr(begin, i - begin);
    for (int k = 0; k < 7; ++k) {
      if (Cp1251EqualNoCase(word, words.WeekdayParseNames[k])) {
        r.weekday = k + 1;
        break;
      }
    }
    if (i < line.size() && IsDigit(line[i])) r.week = line[i++] - '0';
  }
  if (i < line.size() && line[i] != ' ') ++i;
  r.month = ReadDigits(line, i);
  if (i < line.size() && (line[i] == '.' || line[i] == '/')) {
    ++i;
    r.year = ReadDigits(line, i);
  }
  while (i < line.size() && IsBlank(line[i])) ++i;

  out.day = r.day;
  out.weekday = r.weekday;
  out.week = r.week;
  out.month = r.month;
  out.year = r.year;
  out.easter = EasterKind::None;
  out.easterOffset = 0;
  textStart = i;
  return true;
}

bool ParseEntry(std::string_view line, const EngineWords& words, DateRecord& out) {
  DateRecord r;
  size_t textStart = 0;
  if (!ParseEntryFields(line, words, r, textStart)) return false;
  r.text.assign(line.substr(textStart));
  r.source = out.source;
  out = std::move(r);
  return true;
}

}  // namespace qv
