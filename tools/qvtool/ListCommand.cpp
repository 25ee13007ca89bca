// qvtool list: composes one pane from the given files, as the program would show it for a
// day, and prints its lines; on Windows without files, both panes from the stored settings.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/CalendarDate.h"
#include "text/Cp1251.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "resources/BuiltinStrings.h"
#include "tools/qvtool/Commands.h"

#include "tools/qvtool/NativeFileSystem.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/win32/Win32Registry.h"
#endif

namespace qv::tool {
namespace {

// The core reaches the registry only in LoadSettings and SaveSettings, which a listing of
// given files never runs; every key stays missing.
class NullRegistry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> Open(RegistryRoot, const std::string&) override { return nullptr; }
  std::unique_ptr<RegistryKey> Create(RegistryRoot, const std::string&) override { return nullptr; }
  bool DeleteKey(RegistryRoot, const std::string&) override { return false; }
};

// The day the listing is for, the given one or today's local date.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(const CalendarDate& day) : day_(day) {}
  LocalTime Now() override {
    LocalTime t;
    t.year = day_.Year();
    t.month = day_.Month();
    t.day = day_.Day();
    t.weekday = day_.Weekday() - 1;
    return t;
  }

 private:
  CalendarDate day_;
};

// The file port of the platform, telling on stderr about every file it cannot read: the
// composer itself skips such files silently, as the program does.
class ReportingFileSystem final : public FileSystem {
 public:
  // A whole file into a buffer of its own size: reading by pieces into a growing text would
  // hold up to three times a large file while the text is copied. The pieces go through a
  // small buffer into room reserved at once, so the text's pages are written only once.
  static bool ReadWhole(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
      data.reserve(static_cast<size_t>(size));
      // A file that grew meanwhile is read to its end all the same.
      char piece[65536];
      size_t n;
      while ((n = std::fread(piece, 1, sizeof piece, f)) > 0) data.append(piece, n);
      ok = !std::ferror(f);
    }
    std::fclose(f);
    if (!ok) return false;
    out.swap(data);
    return true;
  }

  bool ReadFile(const std::string& path, std::string& out) override {
    if (ReadWhole(path, out)) return true;
    std::fprintf(stderr, "qvtool: warning: cannot read '%s'; it adds no lines\n", path.c_str());
    return false;
  }
  bool ReplaceContent(const std::string& path, const std::string& content) override {
    return inner_.ReplaceContent(path, content);
  }
  bool WriteNewFile(const std::string& path, const std::string& content) override {
    return inner_.WriteNewFile(path, content);
  }
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override {
    return inner_.ListFiles(folder, pattern);
  }
  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  bool RemoveFile(const std::string& path) override { return inner_.RemoveFile(path); }
  bool CreateFolder(const std::string& path) override { return inner_.CreateFolder(path); }
  bool RemoveFolder(const std::string& path) override { return inner_.RemoveFolder(path); }
  std::string TempFolder() override { return inner_.TempFolder(); }
  char Separator() const override { return inner_.Separator(); }

 private:
  NativeFileSystem inner_;
};

struct ListOptions {
  CalendarDate day;
  int period = 20;
  bool periodGiven = false;
  bool shortFormat = false;
  bool showDay = false;
  bool thousand = false;
  bool noYesterday = false;
  bool title = false;
  bool utf8 = false;
  std::string languageFile;
  std::vector<std::string> files;
};

int Fail(const char* format, const char* what) {
  std::fprintf(stderr, "qvtool list: ");
  std::fprintf(stderr, format, what);
  std::fprintf(stderr, "\n");
  return 2;
}

// YYYY-MM-DD, a date of the years 100 to 9999.
bool ParseDay(const char* text, CalendarDate& day) {
  if (std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  auto number = [&](int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  CalendarDate d = CalendarDate::FromYmd(number(0, 4), number(5, 2), number(8, 2));
  if (!d.IsValid()) return false;
  day = d;
  return true;
}

// A warning period as the settings hold it: 0 to 364 days.
bool ParsePeriod(const char* text, int& period) {
  if (!*text || std::strlen(text) > 3) return false;
  int v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
  }
  if (v > 364) return false;
  period = v;
  return true;
}

CalendarDate LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return CalendarDate::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

#ifdef _WIN32
// The pane's lines with LF ends in place of CR LF, the title first if asked.
void AppendPane(std::string& out, const MessagePane& pane, const std::string& title, bool withTitle) {
  if (withTitle) {
    out += title;
    out += '\n';
  }
  size_t start = 0;
  while (start < pane.text.size()) {
    size_t end = pane.text.find("\r\n", start);
    if (end == std::string::npos) end = pane.text.size();
    out.append(pane.text, start, end - start);
    out += '\n';
    start = end + 2;
  }
}

#endif

// The pane's lines with LF ends in place of CR LF, the title first if asked, for a pane that is
// not needed afterwards: its text is rewritten in place, so that a long listing is not held
// twice.
std::string TakePaneLines(MessagePane& pane, const std::string& title, bool withTitle) {
  std::string& text = pane.text;
  char* const data = text.data();
  const size_t size = text.size();
  size_t to = 0;
  size_t from = 0;
  // A run up to the next CR at a time; the CR of each CR LF is left out.
  while (from < size) {
    const void* cr = std::memchr(data + from, '\r', size - from);
    size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - data) : size;
    const bool lineEnd = end + 1 < size && data[end + 1] == '\n';
    if (!lineEnd && end < size) ++end;  // a lone CR stays
    std::memmove(data + to, data + from, end - from);
    to += end - from;
    from = lineEnd ? end + 1 : end;
  }
  text.resize(to);
  if (withTitle) text.insert(0, title + "\n");
  return std::move(text);
}

void ApplyOptions(ReminderCore& core, const ListOptions& o) {
  if (o.shortFormat) core.ShortFormat = true;
  if (o.showDay) core.ShowDay = 1;
  if (o.thousand) core.Thousand = 1;
  if (o.noYesterday) core.NoYesterday = 1;
}

bool ApplyLanguage(ReminderCore& core, const ListOptions& o) {
  if (o.languageFile.empty() || core.ApplyLanguageFile(o.languageFile)) return true;
  std::fprintf(stderr, "qvtool list: warning: the language file '%s' could not be used; built-in texts are shown\n",
               o.languageFile.c_str());
  return false;
}

int Print(const std::string& out, bool utf8) {
  std::string converted;
  if (utf8) converted = Cp1251ToUtf8(out);
  const std::string& text = utf8 ? converted : out;
#ifdef _WIN32
  // Lines end with LF alone on every platform: the text mode of the C runtime would add CRs.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "qvtool list: cannot write the output\n");
    return 1;
  }
  return 0;
}

#ifdef _WIN32
// Both panes from the stored settings, as the program composes them at start.
int ListStoredPanes(const ListOptions& o, FileSystem& files, Clock& clock, const StringSource& strings) {
  Win32Registry registry;
  CorePorts ports{&registry, &files, &strings, &clock, ""};
  ReminderCore core(ports);
  // Only the values a composition reads, and read-only: LoadSettings would also rebuild the
  // shell integration (this program is not at the stored location) and read the aphorisms.
  if (!core.OpenSettingsKey()) {
    std::fprintf(stderr, "qvtool list: no stored settings; give the files to list\n");
    return 2;
  }
  core.ReadNumberSetting(kNoYesterday, core.NoYesterday, 0, 1);
  core.ReadNumberSetting(kShowDay, core.ShowDay, 0, 1);
  core.ReadNumberSetting(kThousand, core.Thousand, 0, 1);
  core.ReadNumberSetting(kInformBefore, core.InformBefore, 0, 364);
  core.ReadStringSetting(kLanguages, core.Languages);
  core.ReadStringSetting(kLangFile, core.LangFile);
  const std::pair<int, std::vector<DateFileEntry>*> lists[] = {{kDatesFileFormat, &core.DatesFiles},
                                                                {kEventsFileFormat, &core.EventsFiles}};
  for (auto [format, list] : lists) {
    std::string path;
    for (int n = 1; core.ReadStringSetting(core.ListValueName(format, n), path); ++n) {
      list->emplace_back();
      list->back().path = path;
    }
  }
  core.CloseSettingsKey();
  if (!core.LangFile.empty() && o.languageFile.empty() &&
      !core.ApplyLanguageFile(core.Languages + "\\" + core.LangFile)) {
    std::fprintf(stderr, "qvtool list: warning: the stored language file could not be used\n");
  }
  ApplyOptions(core, o);
  ApplyLanguage(core, o);
  if (o.periodGiven) core.InformBefore = o.period;
  std::string out;
  MessagePane dates, events;
  core.TodayEntries.clear();
  core.ComposeList(core.DatesFiles, dates, core.DatesTitle, core.InformBefore);
  core.ComposeList(core.EventsFiles, events, core.EventsTitle, core.InformBefore);
  out += core.Words.DatesLabel + "\n";
  AppendPane(out, dates, core.DatesTitle, o.title);
  out += core.Words.EventsLabel + "\n";
  AppendPane(out, events, core.EventsTitle, o.title);
  return Print(out, o.utf8);
}
#endif

}  // namespace

int RunList(int argc, char** argv) {
  ListOptions o;
  bool haveDay = false;
  bool haveFiles = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (haveFiles || std::strncmp(a, "--", 2) != 0 || std::strcmp(a, "--") == 0) {
      if (!haveFiles && std::strcmp(a, "--") == 0) {
        haveFiles = true;
        continue;
      }
      haveFiles = true;
      o.files.push_back(a);
      continue;
    }
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (std::strcmp(a, "--date") == 0) {
      const char* v = value(a);
      if (!v) return Fail("%s needs a date YYYY-MM-DD", a);
      if (!ParseDay(v, o.day)) return Fail("'%s' is not a date YYYY-MM-DD of the years 0100 to 9999", v);
      haveDay = true;
    } else if (std::strcmp(a, "--period") == 0) {
      const char* v = value(a);
      if (!v) return Fail("%s needs a number of days", a);
      if (!ParsePeriod(v, o.period)) return Fail("'%s' is not a period of 0 to 364 days", v);
      o.periodGiven = true;
    } else if (std::strcmp(a, "--lang") == 0) {
      const char* v = value(a);
      if (!v || !*v) return Fail("%s needs a language file", a);
      o.languageFile = v;
    } else if (std::strcmp(a, "--short") == 0) {
      o.shortFormat = true;
    } else if (std::strcmp(a, "--show-day") == 0) {
      o.showDay = true;
    } else if (std::strcmp(a, "--thousand") == 0) {
      o.thousand = true;
    } else if (std::strcmp(a, "--no-yesterday") == 0) {
      o.noYesterday = true;
    } else if (std::strcmp(a, "--title") == 0) {
      o.title = true;
    } else if (std::strcmp(a, "--utf8") == 0) {
      o.utf8 = true;
    } else {
      return Fail("unknown option '%s'", a);
    }
  }
  if (!haveDay) o.day = LocalToday();
  if (!o.day.IsValid()) return Fail("%s", "today's date is outside the years 100 to 9999");

  ReportingFileSystem files;
  FixedClock clock(o.day);
  BuiltinStringSource strings;
  if (o.files.empty()) {
#ifdef _WIN32
    return ListStoredPanes(o, files, clock, strings);
#else
    return Fail("%s", "no FILE given: usage: qvtool list [options] FILE...");
#endif
  }

  NullRegistry registry;
  CorePorts ports{&registry, &files, &strings, &clock, ""};
  ReminderCore core(ports);
  ApplyOptions(core, o);
  ApplyLanguage(core, o);
  core.InformBefore = o.period;

  std::vector<DateFileEntry> list;
  list.reserve(o.files.size());
  for (const std::string& path : o.files) {
    list.emplace_back();
    list.back().path = path;
  }
  MessagePane pane;
  std::string title;
  core.TodayEntries.clear();
  core.ComposeList(list, pane, title, core.InformBefore);

  return Print(TakePaneLines(pane, title, o.title), o.utf8);
}

}  // namespace qv::tool
