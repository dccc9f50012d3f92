#include "board/winnable_deal.h"

#include <algorithm>
#include <chrono>

#include "solver/deal_number.h"
#include "solver/layout.h"

namespace {

// The k-th deal number of a seed's sequence: a bijective mix of seed + k, so that the numbers
// look unrelated and none repeats within 2^32 tries.
std::uint32_t Candidate(std::uint32_t seed, std::uint32_t k) {
  std::uint32_t x = seed + k * 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

}  // namespace

WinnableDealSearch::WinnableDealSearch(std::uint32_t seed, std::uint32_t fallback,
                                       const solver::Rules& rules, const WinnableDealBudget& budget,
                                       const std::atomic<bool>& cancel)
    : seed_(seed), rules_(rules), budget_(budget), cancel_(cancel), found_{fallback, false, 0, 0} {}

WinnableDealSearch::~WinnableDealSearch() = default;

std::optional<WinnableDeal> WinnableDealSearch::Work(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  const double before = found_.seconds;
  auto inStep = [begin] { return std::chrono::duration<double>(Clock::now() - begin).count(); };
  auto pause = [&]() -> std::optional<WinnableDeal> {
    found_.seconds = before + inStep();
    return std::nullopt;
  };
  auto finish = [&] {
    pause();
    return std::optional<WinnableDeal>(found_);
  };
  for (;;) {
    if (!solve_) {
      const double left = budget_.total - (before + inStep());
      if (cancel_ || left <= 0) return finish();
      solver::Budget limits;
      limits.maxSeconds = std::min(budget_.perTry, left);
      limits.cancel = &cancel_;
      const std::uint32_t number = Candidate(seed_, static_cast<std::uint32_t>(found_.tries++));
      solve_ = std::make_unique<solver::StepwiseSolve>(
          solver::DealLayout(solver::DealOrder(number)), rules_, limits);
    }
    const double stepLeft = seconds - inStep();
    if (seconds > 0 && stepLeft <= 0) return pause();
    const auto result = solve_->Work(seconds > 0 ? stepLeft : 0);
    if (!result) return pause();
    solve_.reset();
    if (result->verdict == solver::Verdict::Won) {
      found_.number = Candidate(seed_, static_cast<std::uint32_t>(found_.tries - 1));
      found_.proved = true;
      return finish();
    }
  }
}
