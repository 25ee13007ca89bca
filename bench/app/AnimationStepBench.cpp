// The cost of one AnimationStep: the ticker moving, both panes scrolling by a pixel and being
// drawn again, the hover test. The surface measures glyphs from a table and draws nothing, so
// the figure is the logic's own share of a step.
#include <benchmark/benchmark.h>

#include "app/logic/MainWindowLogic.h"
#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace qv {
namespace {

class CountingSurface final : public Surface {
 public:
  bool Create() override { return true; }
  void Release() override {}
  void SelectSkin(const Picture&, const FontRequest&) override {}
  void Restore(const Rect&) override { ++ops; }
  void CopyImage(const Rect&, Point) override { ++ops; }
  void AndImage(const Rect&, Point) override { ++ops; }
  void OrImage(const Rect&, Point) override { ++ops; }
  void ShiftRows(const Rect&, int) override { ++ops; }
  void Present(const Rect&) override { ++ops; }
  void DrawString(Point, std::string_view text, const Rect&, std::uint32_t) override { ops += 1 + text.size() / 16; }
  int CharWidth(unsigned char c) override { return widths[c]; }
  int TextWidth(std::string_view text) override {
    int w = 0;
    for (unsigned char c : text) w += widths[c];
    return w;
  }
  int LineHeight() override { return 14; }
  std::uint32_t CleanPixel(Point) override { return 0; }
  void Flush() override {}

  CountingSurface() {
    for (int c = 0; c < 256; ++c) widths[c] = 5 + c % 4;
    widths[' '] = 3;
  }
  int widths[256];
  long ops = 0;
};

void BM_AnimationStep(benchmark::State& bench) {
  const bool autoScroll = bench.range(0) != 0;
  test::MemoryRegistry registry;
  test::MemoryFileSystem files;
  BuiltinStringSource strings;
  test::FakeClock clock;
  ReminderCore core{CorePorts{&registry, &files, &strings, &clock, "C:\\QV\\quilvesp.exe"}};
  registry.SetNumber(RegistryRoot::CurrentUser, "SOFTWARE\\Vornell\\Q!v\\3.x", "Speed", 0);
  CountingSurface surface;
  test::FakeWindowHost host;
  test::FakeCompanions companions;
  test::FakeSkinSource skins;
  test::FakeSoundPlayer sound;
  WindowSession session;
  MainWindowLogic logic(core, session, MainWindowPorts{&surface, &host, &companions, &skins, &sound, nullptr});
  logic.OnCreate();
  session.Ticker.Text = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.";
  std::string text;
  for (int k = 0; k < 40; ++k)
    text.append(k % 5 == 0 ? "+" : "")
        .append("Line ")
        .append(std::to_string(k))
        .append(" with a few words that wrap inside the pane when they grow long enough\r\n");
  for (PaneId id : {PaneId::Dates, PaneId::Events}) {
    FrameGuard guard(logic.Lock());
    MessagePane& pane = logic.Pane(id);
    pane.text = text;
    pane.links.push_back(PaneLink{10, 40, "http://example.org/", {}});
    logic.Panes().ComputeScrollLimit(pane);
    logic.Panes().RenderPane(pane);
  }
  host.cursor = Point{100, 100};  // over the dates pane: the link hover test runs
  for (auto _ : bench) {
    if (autoScroll) {
      logic.State().autoScrollEnabled = 1;
      logic.State().autoScrollDelay = 0;  // both panes move and are drawn again at every step
    }
    logic.AnimationStep();
  }
  benchmark::DoNotOptimize(surface.ops);
}
BENCHMARK(BM_AnimationStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
