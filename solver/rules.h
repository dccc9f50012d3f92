// The rule set a position is solved under: how many cards a stock tap turns, and how many
// times the waste may still go back to the stock.
#pragma once

#include <string>

namespace solver {

inline constexpr int kUnlimitedRecycles = -1;

struct Rules {
  int draw = 1;                       // 1 or 3
  int recycles = kUnlimitedRecycles;  // recycles still allowed, or kUnlimitedRecycles
};

// Standard scoring: the waste may go back to the stock as often as the player likes.
inline Rules StandardRules(int draw) {
  return {draw, kUnlimitedRecycles};
}
// Vegas scoring at the start of a game: one pass in draw one, three passes in draw three.
inline Rules VegasRules(int draw) {
  return {draw, draw == 3 ? 2 : 0};
}
// Recycles a Vegas game still allows, from the stock's recycle budget: each attempt takes
// one off the budget and is refused once the budget would reach zero.
inline int VegasRecyclesLeft(int stockLimit) {
  return stockLimit > 1 ? stockLimit - 1 : 0;
}

// "draw3", "draw1-vegas" and so on, for reports.
std::string RulesName(const Rules& rules);

}  // namespace solver
