// ComposeList over generated files that mix every rule kind: yearly and dated entries,
// monthly dates, weekdays, ranked and last weekdays, weekdays of a month, Easter offsets,
// comments and directives. Files are held in memory, so the figure is the engine's own.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/Compose.h"
#include "engine/EngineWords.h"
#include "platform/FileSystem.h"
#include "resources/BuiltinStrings.h"
#include "text/Cp1251.h"

namespace qv {
namespace {

class MemoryFiles final : public FileSystem {
 public:
  bool ReadFile(const std::string& path, std::string& out) override {
    auto it = files.find(path);
    if (it == files.end()) return false;
    out = it->second;
    return true;
  }
  bool ReplaceContent(const std::string&, const std::string&) override { return false; }
  bool WriteNewFile(const std::string&, const std::string&) override { return false; }
  std::vector<std::string> ListFiles(const std::string&, const std::string&) override { return {}; }
  bool FileExists(const std::string& path) override { return files.count(path) > 0; }
  bool RemoveFile(const std::string&) override { return false; }
  bool CreateFolder(const std::string&) override { return false; }
  bool RemoveFolder(const std::string&) override { return false; }
  std::string TempFolder() override { return "/tmp/"; }
  char Separator() const override { return '/'; }

  std::map<std::string, std::string> files;
};

// The same mix as bench/compare_list.py generates for the side-by-side timing.
std::string GenerateLines(int count) {
  static const char* kWeekdays[] = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
  std::string text;
  text.reserve(static_cast<size_t>(count) * 32);
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < count; ++i) {
    const int day = static_cast<int>(next(28)) + 1;
    const int month = static_cast<int>(next(12)) + 1;
    const char* weekday = kWeekdays[next(7)];
    std::string line;
    switch (i % 10) {
      case 0:
        line = std::to_string(day) + "." + std::to_string(month) + " Праздник " + std::to_string(i);
        break;
      case 1:
        line = std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(1950 + next(50)) + " Юбилей " +
               std::to_string(i);
        break;
      case 2:
        line = std::to_string(day) + " Зарплата " + std::to_string(i);
        break;
      case 3:
        line = std::string(weekday) + " Планёрка " + std::to_string(i);
        break;
      case 4:
        line = std::string(weekday) + std::to_string(next(4) + 1) + " Отчёт " + std::to_string(i);
        break;
      case 5:
        line = std::string(weekday) + "5." + std::to_string(month) + " Последний " + std::to_string(i);
        break;
      case 6:
        line = "13Пт Пятница " + std::to_string(i);
        break;
      case 7:
        line = "Пасха+" + std::to_string(next(60)) + " Праздник " + std::to_string(i);
        break;
      case 8:
        line = "Easter-" + std::to_string(next(50)) + " Feast " + std::to_string(i);
        break;
      default:
        line = "; комментарий " + std::to_string(i);
        break;
    }
    text += Utf8ToCp1251(line);
    text += "\r\n";
  }
  return text;
}

void BM_ComposeList(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  MemoryFiles files;
  files.files["dates.txt"] = GenerateLines(lines);
  const EngineWords words = BuildEngineWords(BuiltinStringSource());
  for (auto _ : state) {
    std::vector<TodayEntry> today;
    std::vector<DateFileEntry> list(1);
    list[0].path = "dates.txt";
    MessagePane pane;
    std::string title;
    ComposeContext context(words, files, CalendarDate::FromYmd(2001, 11, 10), today);
    benchmark::DoNotOptimize(ComposeList(context, list, pane, title, 20));
    benchmark::DoNotOptimize(pane.text.data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(files.files["dates.txt"].size()));
}
BENCHMARK(BM_ComposeList)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// One entry text holding the given number of links, each with its own target and shown text
// and a word between them: the markup of the whole line is taken apart at once.
void BM_ParseLinksInOneLine(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    text += (i % 2 ? "<LINK=" : "<link=") + n + ".txt>" + n + (i % 3 ? "</link>" : "</LINK>") + " and ";
  }
  for (auto _ : state) {
    std::vector<PaneLink> links;
    benchmark::DoNotOptimize(ParseLinks(text, 0, links));
    if (static_cast<int>(links.size()) != count) state.SkipWithError("links lost");
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLinksInOneLine)->Arg(1000)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Links nested the given number of deep around a long text, each closed in turn after another
// link: every outer link is taken apart around all that the inner ones left.
void BM_ParseLinksNested(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<LINK=" + std::to_string(i) + ">";
  text += std::string(100000, 'x');
  for (int i = 0; i < depth; ++i) text += "</LINK><LINK=b>y</LINK>";
  for (auto _ : state) {
    std::vector<PaneLink> links;
    benchmark::DoNotOptimize(ParseLinks(text, 0, links));
    if (static_cast<int>(links.size()) != 2 * depth) state.SkipWithError("links lost");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLinksNested)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
