// The cost of one frame of the game: the engine step and the draw list it shows.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_game.h"

namespace {

// The dealt board with nothing moving: what the phone pays while the player thinks.
void BM_IdleDealtBoardFrame(benchmark::State& state) {
  BenchGame game;
  game.Deal();
  for (auto _ : state) benchmark::DoNotOptimize(game.Frame());
}
BENCHMARK(BM_IdleDealtBoardFrame)->Unit(benchmark::kMicrosecond);

// Frames of the deal animation, from the tap to the last card landing; a new game is set up
// (untimed) whenever a deal has run its course.
void BM_DealAnimationFrame(benchmark::State& state) {
  constexpr int kDealFrames = static_cast<int>(BenchGame::kDealTime / BenchGame::kFrame);
  std::unique_ptr<BenchGame> game;
  int frame = kDealFrames;
  for (auto _ : state) {
    if (frame == kDealFrames) {
      state.PauseTiming();
      game.reset();
      game = std::make_unique<BenchGame>();
      game->TapPlay();
      frame = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(game->Frame());
    ++frame;
  }
}
BENCHMARK(BM_DealAnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
