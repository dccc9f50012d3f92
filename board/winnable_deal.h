#pragma once
// "Only winnable deals": numbered deals tried one after another until the solver proves one
// won, each try within its own time and all of them within a total; a deal proved won always
// has a first move, so it is one the design would deal too. When none is proved in time, the
// fallback (a playable deal drawn the design's way) is dealt.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "solver/rules.h"
#include "solver/solver.h"

struct WinnableDealBudget {
  double perTry = 0.2;  // seconds
  double total = 1.0;   // seconds, every try included
};

struct WinnableDeal {
  std::uint32_t number = 0;
  bool proved = false;  // false: the fallback, no deal proved won in time
  int tries = 0;
  double seconds = 0;
};

// The search, worked on in steps (see solver::StepwiseSolve); the budget counts only the time
// spent working. The deals tried are a fixed sequence of `seed`, so a seeded run tries the
// same ones.
class WinnableDealSearch {
 public:
  WinnableDealSearch(std::uint32_t seed, std::uint32_t fallback, const solver::Rules& rules,
                     const WinnableDealBudget& budget, const std::atomic<bool>& cancel);
  ~WinnableDealSearch();

  // Works for at most `seconds` more (0: until the budget ends); the deal once it is known.
  std::optional<WinnableDeal> Work(double seconds);

 private:
  std::uint32_t seed_;
  solver::Rules rules_;
  WinnableDealBudget budget_;
  const std::atomic<bool>& cancel_;
  WinnableDeal found_;  // its tries so far; the deal being tried is the last of them
  std::unique_ptr<solver::StepwiseSolve> solve_;  // of the deal being tried
};
