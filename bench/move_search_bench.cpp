// The cost of the board's move search on the dealt board: the hint's search (the waste's
// top card only) and the position check's full search (every stock and waste card).

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "assist/hint_manager.h"
#include "bench_game.h"

namespace {

void BM_MoveSearch(benchmark::State& state) {
  const bool full = state.range(0) != 0;
  BenchGame game;
  game.Deal();
  HintManager* hints = HintManager::instance;
  if (!hints) throw std::runtime_error("the game scene has no HintManager");
  for (auto _ : state) benchmark::DoNotOptimize(hints->SearchForPossibilitiesOfMove(full));
}
BENCHMARK(BM_MoveSearch)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
