// Fuzz harness: aphorism files of any bytes with any stored run position, the ticker's next
// text stepped many times, credits mode switched on and off in between.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/fuzz/FuzzBytes.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::FuzzBytes in(data, size);
  qv::test::MemoryRegistry registry;
  qv::test::MemoryFileSystem files;
  static const qv::BuiltinStringSource strings;
  qv::ReminderCore core(qv::CorePorts{&registry, &files, &strings, nullptr, "C:\\QV\\quilvesp.exe"});

  const int runPos = static_cast<int>(in.U32());
  const int steps = 1 + in.Byte() * 4;
  const std::uint8_t listed = in.Byte();
  for (int k = 0; k < 3; ++k) {
    const std::string path = "C:\\aph" + std::to_string(k) + ".txt";
    if (listed & (1 << k)) core.Files.AphorismFiles.push_back(path);
    if (!(listed & (8 << k))) files.files[path] = k == 2 ? in.Rest() : in.Sized(2048);
  }
  core.LoadAphorisms();
  core.Settings.RunPos = runPos;
  const std::string greeting = core.ResourceText(12);
  const std::string& text = core.Files.AphorismText;
  qv::TickerState ticker;
  bool qualifies = false;  // some line is neither empty nor a comment
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    if (end > at && text[at] != ';') qualifies = true;
    at = end + 2;
  }

  for (int step = 0; step < steps; ++step) {
    if (!ticker.CreditsMode && in.Byte() == 0x5A) {
      ticker.CreditsMode = true;
      ticker.CreditsPosition = static_cast<int>(in.U16());
    }
    const bool credits = ticker.CreditsMode;
    const int before = core.Settings.RunPos;
    core.NextAphorism(ticker);
    const std::string& shown = ticker.Text;
    if (credits) continue;
    // An aphorism is a piece of one line of the text, and never a line break.
    if (shown.find("\r\n") != std::string::npos) __builtin_trap();
    // A walk that found nothing leaves the position as it was.
    if (core.Settings.RunPos != before &&
        (core.Settings.RunPos < 0 || core.Settings.RunPos > static_cast<int>(text.size())))
      __builtin_trap();
    // (A text of comments alone may still show the rest of the line the position points into.)
    const bool fromText = !shown.empty() && text.find(shown) != std::string::npos;
    if (qualifies ? !fromText : !fromText && shown != greeting) __builtin_trap();
  }
  return 0;
}
