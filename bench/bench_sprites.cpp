// The cost of painting and packing every sprite of the game at start, and of its larger parts.
#include <benchmark/benchmark.h>

#include "engine/paint/Painter.h"
#include "engine/paint/SpriteAtlas.h"
#include "scenes/Sprites.h"

namespace pp {
namespace {

void BM_BuildGameSprites(benchmark::State& state) {  // everything the game paints at start
  for (auto _ : state) {
    GameSprites sprites;
    benchmark::DoNotOptimize(sprites.texture()->pixels());
  }
}
BENCHMARK(BM_BuildGameSprites)->Unit(benchmark::kMillisecond);

void BM_FillDisc(benchmark::State& state) {  // a 256 px antialiased disc
  Painter p(256, 256);
  for (auto _ : state) {
    p.FillCircle({128, 128}, 120, Color{1, 0.5f, 0, 1});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillDisc)->Unit(benchmark::kMicrosecond);

void BM_FillStarPolygon(benchmark::State& state) {  // a concave polygon on a 96 px icon
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i)
    star.push_back(Vec2{48, 48} + Painter::Direction(i * 36.0f) * (i % 2 ? 19.0f : 42.0f));
  Painter p(96, 96);
  for (auto _ : state) {
    p.FillPolygon(star, Color::White());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillStarPolygon)->Unit(benchmark::kMicrosecond);

void BM_DropShadow(benchmark::State& state) {  // the soft shadow every icon gets
  Painter p(96, 96);
  for (auto _ : state) {
    p.DropShadow(
        [](Painter& s) {
          s.FillRoundedRect({16, 16, 64, 64}, 12, Color::White());
        },
        {0, 3}, 2.5f, {0, 0, 0, 0.3f});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DropShadow)->Unit(benchmark::kMicrosecond);

void BM_PackAtlas(benchmark::State& state) {  // packing alone: 60 images of 96 px
  const Painter image(96, 96);
  for (auto _ : state) {
    SpriteAtlas atlas;
    for (int i = 0; i < 60; ++i) atlas.Add("image" + std::to_string(i), image);
    atlas.Build();
    benchmark::DoNotOptimize(atlas.texture()->pixels());
  }
}
BENCHMARK(BM_PackAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
