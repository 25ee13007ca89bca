// Fuzz harness: a vCard file of any bytes through the reader and the mapping to entry lines;
// every line made must parse as an entry and hold no line break.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/DateFile.h"
#include "import/VCardImport.h"
#include "resources/BuiltinStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qv::EngineWords words = qv::BuildEngineWords(qv::BuiltinStringSource());
  qv::ImportOptions options;
  options.today = qv::CalendarDate::FromYmd(2026, 12, 31);
  qv::ImportResult result;
  qv::ImportVCards(std::string(reinterpret_cast<const char*>(data), size), options, result);
  for (const qv::ImportLine& l : result.lines) {
    qv::DateRecord r;
    if (l.line.find_first_of("\r\n") != std::string::npos || !qv::ParseEntry(l.line, words, r)) std::abort();
  }
  return 0;
}
