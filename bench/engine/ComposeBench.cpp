// ComposeList over generated files that mix every rule kind: yearly and dated entries,
// monthly dates, weekdays, ranked and last weekdays, weekdays of a month, Easter offsets,
// comments and directives. Files are held in memory, so the figure is the engine's own.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/Compose.h"
#include "text/Cp1251.h"
#include "engine/EngineWords.h"
#include "platform/FileSystem.h"
#include "resources/BuiltinStrings.h"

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
      case 0: line = std::to_string(day) + "." + std::to_string(month) + " Праздник " + std::to_string(i); break;
      case 1:
        line = std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(1950 + next(50)) +
               " Юбилей " + std::to_string(i);
        break;
      case 2: line = std::to_string(day) + " Зарплата " + std::to_string(i); break;
      case 3: line = std::string(weekday) + " Планёрка " + std::to_string(i); break;
      case 4: line = std::string(weekday) + std::to_string(next(4) + 1) + " Отчёт " + std::to_string(i); break;
      case 5: line = std::string(weekday) + "5." + std::to_string(month) + " Последний " + std::to_string(i); break;
      case 6: line = "13Пт Пятница " + std::to_string(i); break;
      case 7: line = "Пасха+" + std::to_string(next(60)) + " Праздник " + std::to_string(i); break;
      case 8: line = "Easter-" + std::to_string(next(50)) + " Feast " + std::to_string(i); break;
      default: line = "; комментарий " + std::to_string(i); break;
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

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
