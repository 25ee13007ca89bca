// ScaleSkin on the built-in skin and on the Pebble sample (with its outline) at 125, 150, 175 and
// 200 %: the pictures scaled once, the outline made from the ordinary picture, the geometry.
// The time is per skin load; a load at 100 % costs nothing here.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "skin/BmpDecoder.h"
#include "skin/SkinReader.h"
#include "skin/SkinScaling.h"

namespace qv {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

SkinDescription Pebble() {
  SkinDescription skin;
  LoadBuiltInSkin(skin);  // the geometry; the pictures and the outline are the sample's
  DecodeBmpFile(Read(std::string(QV_SOURCE_DIR) + "/skins/pebble/pebble.bmp"), skin.MainBitmap);
  DecodeBmpFile(Read(std::string(QV_SOURCE_DIR) + "/skins/pebble/about.bmp"), skin.AboutBitmap);
  skin.MainBitmap2x = Picture{};
  skin.AboutBitmap2x = Picture{};
  skin.RegionColor = Point{200, 0};
  return skin;
}

void BM_ScaleBuiltIn(benchmark::State& state) {
  SkinDescription base;
  LoadBuiltInSkin(base, PictureParts::BitmapOnly);
  for (auto _ : state) {
    SkinDescription skin = base;
    ScaleSkin(skin, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(skin.MainBitmap.bits.data());
  }
}
BENCHMARK(BM_ScaleBuiltIn)->Arg(120)->Arg(144)->Arg(168)->Arg(192)->Unit(benchmark::kMillisecond);

void BM_ScalePebble(benchmark::State& state) {
  const SkinDescription base = Pebble();
  for (auto _ : state) {
    SkinDescription skin = base;
    ScaleSkin(skin, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(skin.ScaledOutline);
  }
}
BENCHMARK(BM_ScalePebble)->Arg(120)->Arg(144)->Arg(168)->Arg(192)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
