// qvtool ics: exports the entries of date and event files for a range of days as an iCalendar
// file on stdout, for phones and web calendars.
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
#include "tools/qvtool/Commands.h"
#include "tools/qvtool/DayArgument.h"
#include "tools/qvtool/IcsExport.h"
#include "tools/qvtool/ReportingFileSystem.h"

namespace qv::tool {
namespace {

constexpr int kDefaultDays = 730;
constexpr int kMostDays = 36500;

// Every day of the range reads the same files: each is read, or named on stderr, once.
class OnceReadFileSystem final : public ReportingFileSystem {
 public:
  explicit OnceReadFileSystem(Output& err) : ReportingFileSystem(err, "qvtool ics", "it adds no events") {}

  bool ReadFile(const std::string& path, std::string& out) override {
    auto found = cache_.find(path);
    if (found == cache_.end()) {
      std::string content;
      const bool read = ReportingFileSystem::ReadFile(path, content);
      found = cache_.emplace(path, Cached{read, std::move(content)}).first;
    }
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

struct IcsOptions {
  IcsRange range;
  std::string languageFile;
  std::vector<std::string> files;
};

int Fail(Output& err, const char* format, const char* what) {
  err.Print("qvtool ics: ");
  err.Printf(format, FromNative(what).c_str());
  err.Print("\n");
  return 2;
}

bool ParseDays(const char* text, int& days) {
  if (!*text || std::strlen(text) > 5) return false;
  int v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
  }
  if (v < 1 || v > kMostDays) return false;
  days = v;
  return true;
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
  content.resize(std::strlen(content.c_str()));
  return FindDirective(content, words.DescriptionMarker, value) ? std::string(value) : std::string();
}

int ParseOptions(int argc, char** argv, IcsOptions& o, Output& err) {
  bool haveDay = false;
  bool haveFiles = false;
  o.range.days = kDefaultDays;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (haveFiles || std::strncmp(a, "--", 2) != 0) {
      haveFiles = true;
      o.files.push_back(a);
      continue;
    }
    if (std::strcmp(a, "--") == 0) {
      haveFiles = true;
      continue;
    }
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(a, "--from") == 0) {
      if (!v) return Fail(err, "%s needs a date YYYY-MM-DD", a);
      if (!ParseDay(v, o.range.from)) return Fail(err, "'%s' is not a date YYYY-MM-DD of the years 0100 to 9999", v);
      haveDay = true;
      ++i;
    } else if (std::strcmp(a, "--days") == 0) {
      if (!v) return Fail(err, "%s needs a number of days", a);
      if (!ParseDays(v, o.range.days)) return Fail(err, "'%s' is not a number of days from 1 to 36500", v);
      ++i;
    } else if (std::strcmp(a, "--lang") == 0) {
      if (!v || !*v) return Fail(err, "%s needs a language file", a);
      o.languageFile = v;
      ++i;
    } else if (std::strcmp(a, "--thousand") == 0) {
      o.range.thousand = true;
    } else {
      return Fail(err, "unknown option '%s'", a);
    }
  }
  if (!haveDay) o.range.from = LocalToday();
  if (!o.range.from.IsValid()) return Fail(err, "%s", "today's date is outside the years 100 to 9999");
  if (o.files.empty()) return Fail(err, "%s", "no FILE given: usage: qvtool ics [options] FILE...");
  return 0;
}

}  // namespace

int RunIcs(int argc, char** argv, Console& console) {
  IcsOptions o;
  if (const int failed = ParseOptions(argc, argv, o, console.err)) return failed;

  OnceReadFileSystem files(console.err);
  BuiltinStringSource strings;
  LanguageState language = BuiltInLanguage(strings);
  if (!o.languageFile.empty() && !ApplyLanguageFile(language, files, o.languageFile)) {
    console.err.Printf("qvtool ics: warning: the language file '%s' could not be used; built-in texts are used\n",
                       FromNative(o.languageFile).c_str());
  }

  std::vector<DateFileEntry> list;
  for (const std::string& path : o.files) {
    list.emplace_back();
    list.back().path = path;
  }
  const std::vector<IcsEntry> entries = CollectTodayLines(language.Words, files, list, o.range);
  IcsCalendar calendar;
  calendar.name = CalendarName(o, files, language.Words);
  calendar.stamp = UtcStamp();
  const std::string text = WriteCalendar(entries, language.Words, o.range, calendar);
  // The calendar is UTF-8 wherever it goes.
  if (!console.out.WriteRaw(text)) {
    console.err.Printf("qvtool ics: cannot write the output\n");
    return 1;
  }
  return 0;
}

}  // namespace qv::tool
