// qvtool list: composes one pane from the given files, as the program would show it for a
// day, and prints its lines; on Windows without files, both panes from the stored settings.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/CalendarDate.h"
#include "engine/Compose.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "resources/BuiltinStrings.h"
#include "tools/qvtool/Commands.h"
#include "tools/qvtool/DayArgument.h"
#include "tools/qvtool/LanguageOption.h"
#include "tools/qvtool/ReportingFileSystem.h"
#include "tools/qvtool/ToolPorts.h"

#ifdef _WIN32
#include "platform/win32/Win32Registry.h"
#endif

namespace qv::tool {
namespace {

struct ListOptions {
  CalendarDate day;
  int period = 20;
  bool periodGiven = false;
  bool shortFormat = false;
  bool showDay = false;
  bool thousand = false;
  bool noYesterday = false;
  bool title = false;
  std::string languageFile;
  std::vector<std::string> files;
};

constexpr const char* kPrefix = "qvtool list";
constexpr const char* kFallback = "built-in texts are shown";

int Fail(Output& err, const char* format, const char* what) {
  err.Print("qvtool list: ");
  err.Printf(format, FromNative(what).c_str());
  err.Print("\n");
  return 2;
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

void ApplyOptions(Settings& settings, const ListOptions& o) {
  if (o.showDay) settings.ShowDay = true;
  if (o.thousand) settings.Thousand = true;
  if (o.noYesterday) settings.NoYesterday = true;
}

int Print(Console& console, const std::string& text) {
  if (console.out.Print(text)) return 0;
  console.err.Printf("qvtool list: cannot write the output\n");
  return 1;
}

#ifdef _WIN32
// Both panes from the stored settings, as the program composes them at start.
int ListStoredPanes(const ListOptions& o, ReportingFileSystem& files, Clock& clock, const StringSource& strings,
                    Console& console) {
  Win32Registry registry;
  CorePorts ports{&registry, &files, &strings, &clock, ""};
  ReminderCore core(ports);
  // Read only: LoadSettings would also rebuild the shell integration (this program is not at
  // the stored location) and read the aphorisms.
  if (!core.ReadStoredSettings()) {
    console.err.Printf("qvtool list: no stored settings; give the files to list\n");
    return 2;
  }
  if (!core.Settings.LangFile.empty() && o.languageFile.empty()) {
    ApplyLanguageOption(core.Language, files, core.Settings.Languages + "\\" + core.Settings.LangFile, console.err,
                        kPrefix, kFallback);
  }
  ApplyOptions(core.Settings, o);
  if (!o.languageFile.empty()) {
    ApplyLanguageOption(core.Language, files, o.languageFile, console.err, kPrefix, kFallback);
  }
  if (o.periodGiven) core.Settings.InformBefore = o.period;
  std::string out, datesTitle, eventsTitle;
  MessagePane dates, events;
  core.Files.TodayEntries.clear();
  core.ComposeList(core.Files.DatesFiles, dates, datesTitle, core.Settings.InformBefore, o.shortFormat);
  core.ComposeList(core.Files.EventsFiles, events, eventsTitle, core.Settings.InformBefore, o.shortFormat);
  out += core.Language.Words.DatesLabel + "\n";
  AppendPane(out, dates, datesTitle, o.title);
  out += core.Language.Words.EventsLabel + "\n";
  AppendPane(out, events, eventsTitle, o.title);
  return Print(console, out);
}
#endif

// The options of the command line, checked; 0, or the exit code of a mistake.
int ReadOptions(const Arguments& a, ListOptions& o, Output& err) {
  if (const std::string* v = a.Value("--date")) {
    if (!ParseDay(v->c_str(), o.day))
      return Fail(err, "'%s' is not a date YYYY-MM-DD of the years 0100 to 9999", v->c_str());
  } else {
    o.day = LocalToday();
  }
  if (const std::string* v = a.Value("--period")) {
    if (!ParsePeriod(v->c_str(), o.period)) return Fail(err, "'%s' is not a period of 0 to 364 days", v->c_str());
    o.periodGiven = true;
  }
  if (const std::string* v = a.Value("--lang")) {
    if (v->empty()) return Fail(err, "%s needs a language file", "--lang");
    o.languageFile = *v;
  }
  o.shortFormat = a.Has("--short");
  o.showDay = a.Has("--show-day");
  o.thousand = a.Has("--thousand");
  o.noYesterday = a.Has("--no-yesterday");
  o.title = a.Has("--title");
  o.files = a.operands;
  return 0;
}

}  // namespace

int RunList(const Arguments& arguments, Console& console) {
  ListOptions o;
  if (const int failed = ReadOptions(arguments, o, console.err)) return failed;
  if (!o.day.IsValid()) return Fail(console.err, "%s", "today's date is outside the years 100 to 9999");

  ReportingFileSystem files(console.err, "qvtool", "it adds no lines");
  BuiltinStringSource strings;
  if (o.files.empty()) {
#ifdef _WIN32
    FixedClock clock(o.day);
    return ListStoredPanes(o, files, clock, strings, console);
#else
    return Fail(console.err, "%s", "no FILE given: usage: qvtool list [options] FILE...");
#endif
  }

  Settings settings;
  ApplyOptions(settings, o);
  LanguageState language = BuiltInLanguage(strings);
  if (!o.languageFile.empty()) ApplyLanguageOption(language, files, o.languageFile, console.err, kPrefix, kFallback);

  std::vector<DateFileEntry> list;
  list.reserve(o.files.size());
  for (const std::string& path : o.files) {
    list.emplace_back();
    list.back().path = path;
  }
  MessagePane pane;
  std::string title;
  std::vector<TodayEntry> todayEntries;
  const ComposeContext context = MakeComposeContext(settings, language, files, o.day, todayEntries, o.shortFormat);
  ComposeList(context, list, pane, title, o.period);

  const int written = Print(console, TakePaneLines(pane, title, o.title));
  if (written == 0 && files.NothingRead()) {
    console.err.Print("qvtool list: none of the files could be read\n");
    return 1;
  }
  return written;
}

}  // namespace qv::tool
