// The cost of one event in the local analytics file: the JSON line and its one append
// write, as the game pays it inside a frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "services/analytics_file.h"

namespace {

void BM_AnalyticsFileEvent(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("upturn_analytics_bench_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  {
    AnalyticsFile file;
    file.folder = folder.string();
    const AnalyticsEvent event{"complete level", {{"elapsed", 184}}};
    for (auto _ : state) file.RecordEvent(event);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsFileEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
