// Fuzz harness: the settings read from a store that answers every value, numbered lists
// included, with a kind, a size and bytes taken from the input, and saved back again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ReminderCore.h"
#include "engine/SettingsValues.h"
#include "platform/Clock.h"
#include "resources/BuiltinStrings.h"
#include "tests/fuzz/FuzzBytes.h"
#include "tests/support/MemoryFileSystem.h"

namespace {

// Every query is answered from the input: missing, too long for the buffer, or a stored value
// of any kind and size; a used-up input answers "missing", which ends every numbered list.
class FuzzKey final : public qv::RegistryKey {
 public:
  explicit FuzzKey(qv::fuzz::FuzzBytes& in) : in_(in) {}
  bool Query(const std::string&, size_t capacity, qv::StoredValue& out) override {
    const std::uint8_t shape = in_.Byte();
    if (shape % 8 == 0) return false;
    std::string bytes = in_.Sized(shape % 8 == 1 ? 5000 : 300);
    if (bytes.size() > capacity) return false;  // the registry's "more data"
    out.kind = static_cast<qv::ValueKind>(shape / 8 % 4);
    out.data = std::move(bytes);
    return true;
  }
  bool Set(const std::string&, const qv::StoredValue& value) override {
    written += value.data.size();
    return in_.Byte() != 1;
  }
  bool Delete(const std::string&) override { return true; }
  std::vector<std::string> SubkeyNames() override { return {}; }
  std::size_t written = 0;

 private:
  qv::fuzz::FuzzBytes& in_;
};

class FuzzRegistry final : public qv::Registry {
 public:
  explicit FuzzRegistry(qv::fuzz::FuzzBytes& in) : in_(in) {}
  std::unique_ptr<qv::RegistryKey> Open(qv::RegistryRoot, const std::string&) override {
    if (in_.Byte() == 1) return nullptr;
    return std::make_unique<FuzzKey>(in_);
  }
  std::unique_ptr<qv::RegistryKey> Create(qv::RegistryRoot root, const std::string& path) override {
    return Open(root, path);
  }
  bool DeleteKey(qv::RegistryRoot, const std::string&) override { return true; }

 private:
  qv::fuzz::FuzzBytes& in_;
};

class FixedClock final : public qv::Clock {
 public:
  qv::LocalTime Now() override { return {2001, 11, 10, 6, 12, 34, 0}; }
};

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::FuzzBytes in(data, size);
  FuzzRegistry registry(in);
  qv::test::MemoryFileSystem files;
  files.files["C:\\QV\\english.lng"] = "[Texts]\r\n1=One\r\n";
  static const qv::BuiltinStringSource strings;
  FixedClock clock;
  qv::ReminderCore core(qv::CorePorts{&registry, &files, &strings, &clock, "C:\\QV\\quilvesp.exe"});
  core.ProgramPath = "C:\\QV\\quilvesp.exe";
  if (!core.LoadSettings()) return 0;

  // Flags are 0 or 1, the ranges clamped, texts shorter than the read buffer, counts right.
  for (int flag : {core.Settings.UseShell, core.Settings.UseGroup, core.Settings.UseStartup, core.Settings.UseDesktop,
                   core.Settings.AutoExit, core.Settings.AutoList, core.Settings.IsDefault, core.Settings.Hidden,
                   core.Settings.HideTips, core.Settings.NoYesterday, core.Settings.OnceADay,
                   core.Settings.OneRunPerStart, core.Settings.ShowDay, core.Settings.Gradient, core.Settings.Thousand})
    if (!Within(flag, 0, 1)) __builtin_trap();
  if (!Within(core.Settings.ExitDelay, 5, 99) || !Within(core.Settings.InformBefore, 0, 364) ||
      !Within(static_cast<int>(core.Settings.Speed), 0, 2))
    __builtin_trap();
  for (const std::string* text : {&core.Settings.Languages, &core.Settings.LangFile, &core.Settings.Skin,
                                  &core.Settings.DatesSound, &core.Settings.EventsSound})
    if (text->size() >= qv::kStringCapacity || text->find('\0') != std::string::npos) __builtin_trap();

  // The run position read is any number; the ticker must cope with it.
  qv::TickerState ticker;
  for (int step = 0; step < 4; ++step) core.NextAphorism(ticker);
  core.SaveSettings(10, 11, 2001);
  return 0;
}
