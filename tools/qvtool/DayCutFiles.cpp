// The day cuts of an export's files: every line parsed once and grouped by its date fields,
// each group matched once a day.
#include "tools/qvtool/DayCutFiles.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/DateFile.h"
#include "engine/MatchDate.h"
#include "text/Cp1251.h"
#include "text/FileText.h"
#include "text/LeadingNumber.h"

namespace qv::tool {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Lines with equal keys fall on the same days, so one match answers for all of them.
auto RuleKey(const DateRecord& r) {
  return std::make_tuple(r.day, r.weekday, r.week, r.month, r.year, static_cast<int>(r.easter), r.easterOffset);
}

}  // namespace

DayCutFiles::DayCutFiles(FileSystem& source, const std::vector<DateFileEntry>& list, const EngineWords& words,
                         bool thousand)
    : words_(words), thousand_(thousand) {
  for (const DateFileEntry& entry : list) {
    if (files_.count(entry.path)) continue;
    // The entry is made before the read, so a file that fails to read stays known but unloaded,
    // and CutFor and ReadFile pass it over.
    File& file = files_[entry.path];
    std::string bytes;
    if (source.ReadFile(entry.path, bytes)) Load(file, std::move(bytes));
  }
}

void DayCutFiles::Load(File& file, std::string bytes) {
  file.read = true;
  FileTextLayout layout;
  // Kept because bytes is moved away next, and a file served whole needs its own bytes.
  const std::string original = bytes;
  file.text = FileText(std::move(bytes), layout);
  const std::string_view text = file.text;

  // The same directives the composition looks for, each as a line of its own.
  const auto markers = DirectiveMarkers(words_);
  DirectiveValues values;
  FindDirectives(text, markers, values);
  for (size_t k = 0; k < markers.size(); ++k) {
    if (!values[k]) continue;
    const std::string line = std::string(markers[k]) + std::string(*values[k]);
    DateRecord unused;
    // Directive lines open each cut. One that also parses as an entry would be read there as an
    // entry that cutToSource does not know, so such a file is served whole.
    if (ParseEntry(line, words_, unused)) file.whole = true;
    file.directives += Cp1251ToUtf8(line) + "\r\n";
  }
  if (values[kPeriodDirective]) file.period = LeadingNumber(*values[kPeriodDirective]);
  if (file.whole) {
    file.cut = original;
    file.text.clear();
    return;
  }

  std::map<decltype(RuleKey(DateRecord{})), size_t> ruleIndex;
  DateRecord record;
  size_t start = 0;
  while (start < text.size()) {
    const void* cr = std::memchr(text.data() + start, '\r', text.size() - start);
    // FileText leaves CR only as part of CR LF, so finding the CR is enough and end + 2 starts the
    // next line. A last line without one runs to the end of text.
    const size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - text.data()) : text.size();
    size_t textStart = 0;
    if (ParseEntryFields(text.substr(start, end - start), words_, record, textStart)) {
      const int n = static_cast<int>(file.lines.size());
      file.lines.push_back(
          Line{static_cast<int>(start), static_cast<int>(end - start), SourceOffset(layout, static_cast<int>(start))});
      // The index stored for a new key is the place its rule takes in the push_back that follows;
      // a known key keeps its first index.
      auto [at, added] = ruleIndex.try_emplace(RuleKey(record), file.rules.size());
      if (added) file.rules.push_back(RuleLines{record, {}});
      file.rules[at->second].lines.push_back(n);
    }
    start = end + 2;
  }
}

// Rebuilds the cuts for one day, replacing those of the day before. Until the first call, a file
// that is not whole reads as empty.
void DayCutFiles::CutFor(const CalendarDate& day) {
  const MatchOptions options{true, thousand_};
  for (auto& [path, file] : files_) {
    if (!file.read || file.whole) continue;
    file.cut.clear();
    file.cutToSource.clear();
    std::vector<int> today;
    Occurrence o;
    for (const RuleLines& rule : file.rules) {
      if (MatchDate(day, rule.record, file.period, options, o) && o.offset == 0) {
        today.insert(today.end(), rule.lines.begin(), rule.lines.end());
      }
    }
    std::sort(today.begin(), today.end());
    file.cut.append(kBom);
    file.cut += file.directives;
    for (int n : today) {
      const Line& line = file.lines[static_cast<size_t>(n)];
      // Noted before the line is appended, so the size is the line's start; without directives the
      // first is 3, just after the mark. The offsets only grow, which the binary search in
      // OriginalOffset needs.
      file.cutToSource.emplace_back(static_cast<int>(file.cut.size()), line.sourceOffset);
      file.cut += Cp1251ToUtf8(
          std::string_view(file.text).substr(static_cast<size_t>(line.textOffset), static_cast<size_t>(line.length)));
      file.cut += "\r\n";
    }
  }
}

int DayCutFiles::OriginalOffset(const std::string& path, int cutOffset) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return -1;
  const File& file = found->second;
  if (file.whole) return cutOffset;  // the whole file
  // The -1 sorts no later than any source offset, so a search for (3, -1) lands on a pair such as
  // (3, 120). An offset inside a line or among the directives gives -1.
  const auto at = std::lower_bound(file.cutToSource.begin(), file.cutToSource.end(), std::make_pair(cutOffset, -1));
  return at != file.cutToSource.end() && at->first == cutOffset ? at->second : -1;
}

bool DayCutFiles::ReadFile(const std::string& path, std::string& out) {
  const auto found = files_.find(path);
  if (found == files_.end() || !found->second.read) return false;
  out = found->second.cut;
  return true;
}

}  // namespace qv::tool
