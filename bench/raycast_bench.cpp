// The cost of finding what a tap hits on the dealt board.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "app/visible_point.h"
#include "bench_game.h"
#include "host/pointer_events.h"

namespace {

host::Vec2 TopCardPoint(BenchGame& game, const std::string& pile) {
  host::Node* n = game.Node(pile);
  if (!n || n->childCount() == 0) throw std::runtime_error(pile + " has no cards");
  return app::VisiblePoint(*n->GetChild(n->childCount() - 1));
}

// A tap on the face-up card of the fullest tableau pile.
void BM_RaycastTapOnCard(benchmark::State& state) {
  BenchGame game;
  game.Deal();
  const host::Vec2 at = TopCardPoint(game, "Tableau6");
  if (!host::EventSystem::RaycastTop(at)) throw std::runtime_error("the tap hits nothing");
  for (auto _ : state) benchmark::DoNotOptimize(host::EventSystem::RaycastTop(at));
}
BENCHMARK(BM_RaycastTapOnCard)->Unit(benchmark::kMicrosecond);

}  // namespace
