// A long evening: whether a move's frames cost more after thousands of moves. The undo
// history grows by one snapshot a move and is kept whole until the next deal, and the game
// in progress is saved whenever the board comes to rest (the history's new snapshots
// appended to its file), so the history is what grows while a player plays on; nothing a
// frame does may grow with it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

#include "app/visible_point.h"
#include "bench_game.h"
#include "undo/save_manager.h"

namespace {

constexpr int kFramesPerTap = 18;  // a stock tap every 0.3 s, as bench/compare_peers.py plays

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One stock tap and the frames until the next: the press and release, then the turn.
void TapStock(BenchGame& game, host::Vec2 stock) {
  game.TapAt(stock);
  for (int i = 2; i < kFramesPerTap; ++i) game.Frame();
}

// range(0) taps are played (untimed) before the timed ones. A turn of the stock (its flight,
// then the waste laying its cards out) takes a little longer than the 0.3 s between taps, so
// turns queue up behind each other until a tap lands on the card that has just left the
// stock and, a card in flight, does nothing: about one tap in seven turns no card. Every
// turn that runs is a move with its snapshot.
void BM_StockTapAfterMoves(benchmark::State& state) {
  BenchGame game;
  game.Deal();
  const host::Vec2 stock = app::VisiblePoint(*game.Node("Stock"));  // the stock does not move
  for (int64_t i = 0; i < state.range(0); ++i) TapStock(game, stock);
  for (auto _ : state) TapStock(game, stock);
  state.counters["frame"] =
      benchmark::Counter(double(state.iterations() * kFramesPerTap),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  const UndoHistory& history = SaveManager::instance->saveList;
  state.counters["snapshots"] = double(history.size());
  state.counters["undo_KiB"] = double(history.ByteSize()) / 1024.0;
  state.counters["rss_MiB"] = ResidentMiB();
}
BENCHMARK(BM_StockTapAfterMoves)
    ->ArgName("moves")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
