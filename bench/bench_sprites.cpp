// The cost of the game's sprites at start: reading the atlas drawn at build time (the PNG decoded
// with stb_image, the table parsed, one texture filled).
#include <benchmark/benchmark.h>

#include "scenes/AssetFolder.h"
#include "scenes/Sprites.h"

namespace pp {
namespace {

void BM_LoadGameSprites(benchmark::State& state) {  // everything the game reads at start
  const std::string folder = assets::Folder();
  for (auto _ : state) {
    std::string why;
    std::unique_ptr<GameSprites> sprites = GameSprites::Load(folder, why);
    if (!sprites) {
      state.SkipWithError(why.c_str());
      break;
    }
    benchmark::DoNotOptimize(sprites->texture()->pixels());
  }
}
BENCHMARK(BM_LoadGameSprites)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
