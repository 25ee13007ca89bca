// FileText over a dates file of a million lines saved each way: the classic Windows-1251 CR LF
// file (which must cost next to nothing), plain ASCII (detection reads it all), UTF-8 with
// CR LF and with LF ends, and UTF-16. The time is per file; the rate is of the file's bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "text/Cp1251.h"
#include "text/FileText.h"

namespace qv {
namespace {

enum Kind { kClassic, kAscii, kUtf8CrLf, kUtf8Lf, kUtf16 };

std::string Lines(bool cyrillic) {
  std::string text;
  for (int i = 0; i < 1000000; ++i) {
    text += std::to_string(i % 28 + 1) + "." + std::to_string(i % 12 + 1);
    text += cyrillic ? " Праздник Пт " : " Holiday Fri ";
    text += std::to_string(i) + "\n";
  }
  return text;
}

std::string Saved(Kind kind) {
  const std::string utf8 = Lines(kind != kAscii);
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  switch (kind) {
    case kClassic:
      return Utf8ToCp1251(crlf);
    case kAscii:
      return crlf;
    case kUtf8CrLf:
      return crlf;
    case kUtf8Lf:
      return utf8;
    case kUtf16:
      break;
  }
  const std::string cp1251 = Utf8ToCp1251(crlf);
  std::string out = "\xFF\xFE";
  for (char c : cp1251) {
    // Through the code page and back, for the UTF-16 units of the same characters.
    const std::string one = Cp1251ToUtf8(std::string(1, c));
    unsigned cp = static_cast<unsigned char>(one[0]);
    if (one.size() == 2) cp = (cp & 0x1F) << 6 | (one[1] & 0x3F);
    if (one.size() == 3) cp = (cp & 0x0F) << 12 | (one[1] & 0x3F) << 6 | (one[2] & 0x3F);
    out += static_cast<char>(cp & 0xFF);
    out += static_cast<char>(cp >> 8);
  }
  return out;
}

void BM_FileText(benchmark::State& state) {
  const std::string file = Saved(static_cast<Kind>(state.range(0)));
  for (auto _ : state) {
    FileTextLayout layout;
    std::string text = FileText(file, layout);  // the copy of the file stands for its reading
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_FileText)
    ->ArgName("kind")
    ->Arg(kClassic)
    ->Arg(kAscii)
    ->Arg(kUtf8CrLf)
    ->Arg(kUtf8Lf)
    ->Arg(kUtf16)
    ->Unit(benchmark::kMillisecond);

// The copy alone, to take from the figures above.
void BM_CopyOnly(benchmark::State& state) {
  const std::string file = Saved(kClassic);
  for (auto _ : state) {
    std::string copy = file;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
