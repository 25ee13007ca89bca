// qvtool ics: exports the entries of date and event files for a range of days as an iCalendar
// file on stdout, for phones and web calendars.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateFile.h"
#include "engine/LanguageState.h"
#include "resources/BuiltinStrings.h"
#include "text/FileText.h"
#include "tools/qvtool/Commands.h"
#include "tools/qvtool/DayArgument.h"
#include "tools/qvtool/IcsExport.h"
#include "tools/qvtool/LanguageOption.h"
#include "tools/qvtool/ReportingFileSystem.h"

namespace qv::tool {
namespace {

constexpr int kDefaultDays = 730;
// The export reads each file for its days and the first again for the calendar's name: each is
// read, or named on stderr, once.
class OnceReadFileSystem final : public ReportingFileSystem {
 public:
  explicit OnceReadFileSystem(Output& err) : ReportingFileSystem(err, "qvtool ics", "it adds no events") {}

  // Goes to the base class only for a path not met before. Paths are compared as spelled, so two
  // spellings of one file count as two files.
  bool ReadFile(const std::string& path, std::string& out) override {
    auto found = cache_.find(path);
    if (found == cache_.end()) {
      std::string content;
      const bool read = ReportingFileSystem::ReadFile(path, content);
      found = cache_.emplace(path, Cached{read, std::move(content)}).first;
    }
    // A failed read is cached too: later days fail here without another message, and out is left
    // as it was.
    if (!found->second.read) return false;
    out = found->second.content;
    return true;
  }

 private:
  struct Cached {
    bool read = false;
    std::string content;
  };
  std::map<std::string, Cached> cache_;
};

// A line on a terminal's stderr that counts the days composed, once the export has taken a
// second; it is wiped when the days are done, so that the terminal is left clean.
class Progress {
 public:
  explicit Progress(Output& err) : err_(err), start_(Clock::now()), last_(start_) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { Done(); }

  void Show(int done, int total) {
    if (!err_.Terminal()) return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || (shown_ && now - last_ < std::chrono::milliseconds(200))) return;
    last_ = now;
    shown_ = true;
    char line[80];
    std::snprintf(line, sizeof line, "\rqvtool ics: %d of %d days composed (%d%%)", done, total,
                  static_cast<int>(100LL * done / total));
    err_.WriteRaw(line);
  }
  void Done() {
    if (shown_) err_.WriteRaw("\r" + std::string(60, ' ') + "\r");
    shown_ = false;
  }

 private:
  using Clock = std::chrono::steady_clock;
  Output& err_;
  Clock::time_point start_;
  Clock::time_point last_;
  bool shown_ = false;
};

struct IcsOptions {
  IcsRange range;
  std::string languageFile;
  std::vector<std::string> files;
};

// format must hold exactly one %s for what; a message with nothing to insert is passed as what,
// with "%s" as format. The result is 2, the exit code for wrong usage, so callers can return it
// directly.
int Fail(Output& err, const char* format, const char* what) {
  err.Print("qvtool ics: ");
  err.Printf(format, FromNative(what).c_str());
  err.Print("\n");
  return 2;
}

// The export's time stamp, now in UTC.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The description line of the one file exported, which names the calendar.
std::string CalendarName(const IcsOptions& o, FileSystem& files, const EngineWords& words) {
  if (o.files.size() != 1) return {};
  std::string content;
  std::string_view value;
  if (!files.ReadFile(o.files.front(), content)) return {};
  // Looked for in the text as the program reads it, whatever the file's encoding and line ends.
  const std::string text = FileText(std::move(content));
  return FindDirective(text, words.DescriptionMarker, value) ? std::string(value) : std::string();
}

int ReadOptions(const Arguments& a, IcsOptions& o, Output& err) {
  o.range.days = kDefaultDays;
  o.range.from = LocalToday();
  if (const std::string* v = a.Value("--from")) {
    if (!ParseDay(v->c_str(), o.range.from))
      return Fail(err, "'%s' is not a date YYYY-MM-DD of the years 0100 to 9999", v->c_str());
  }
  if (const std::string* v = a.Value("--days")) {
    if (!ParseDays(v->c_str(), o.range.days))
      return Fail(err, "'%s' is not a number of days from 1 to 36500", v->c_str());
  }
  if (const std::string* v = a.Value("--lang")) {
    if (v->empty()) return Fail(err, "%s needs a language file", "--lang");
    o.languageFile = *v;
  }
  o.range.thousand = a.Has("--thousand");
  o.files = a.operands;
  if (!o.range.from.IsValid()) return Fail(err, "%s", "today's date is outside the years 100 to 9999");
  if (o.files.empty()) return Fail(err, "%s", "no FILE given: usage: qvtool ics [options] FILE...");
  return 0;
}

}  // namespace

int RunIcs(const Arguments& arguments, Console& console) {
  IcsOptions o;
  if (const int failed = ReadOptions(arguments, o, console.err)) return failed;

  OnceReadFileSystem files(console.err);
  BuiltinStringSource strings;
  LanguageState language = BuiltInLanguage(strings);
  if (!o.languageFile.empty()) {
    ApplyLanguageOption(language, files, o.languageFile, console.err, "qvtool ics", "built-in texts are used");
  }

  std::vector<DateFileEntry> list;
  for (const std::string& path : o.files) {
    list.emplace_back();
    list.back().path = path;
  }
  Progress progress(console.err);
  const std::vector<IcsEntry> entries = CollectTodayLines(
      language.Words, files, list, o.range, [&progress](int done, int total) { progress.Show(done, total); });
  progress.Done();
  IcsCalendar calendar;
  calendar.name = CalendarName(o, files, language.Words);
  calendar.stamp = UtcStamp();
  // The calendar is UTF-8 wherever it goes.
  const CalendarSink write = [&console](std::string_view piece) { return console.out.WriteRaw(piece); };
  if (!WriteCalendar(entries, language.Words, o.range, calendar, write)) {
    console.err.Printf("qvtool ics: cannot write the output\n");
    return 1;
  }
  if (files.NothingRead()) {
    console.err.Print("qvtool ics: none of the files could be read\n");
    return 1;
  }
  return 0;
}

}  // namespace qv::tool
