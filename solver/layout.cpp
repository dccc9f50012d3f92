#include "solver/layout.h"

#include "solver/rules.h"

namespace solver {

std::string RulesName(const Rules& rules) {
  std::string name = rules.draw == 3 ? "draw3" : "draw1";
  if (rules.recycles != kUnlimitedRecycles) name += "-recycles" + std::to_string(rules.recycles);
  return name;
}

Layout DealLayout(const std::array<CardId, kCards>& order) {
  Layout layout;
  int p = 0;
  for (int k = 0; k < kTableaus; ++k) {
    for (int j = 0; j <= k; ++j) layout.tableau[k].push_back(order[p++]);
    layout.faceDown[k] = k;
  }
  layout.stock.assign(order.begin() + p, order.end());
  return layout;
}

std::string ValidateLayout(const Layout& layout) {
  std::array<int, kCards> seen{};
  auto count = [&](CardId c) {
    if (c >= kCards) return false;
    ++seen[c];
    return true;
  };
  for (int s = 0; s < kSuits; ++s) {
    if (layout.foundation[s] < 0 || layout.foundation[s] > kRanks)
      return "foundation " + std::to_string(s) + " holds an impossible count";
    for (int r = 1; r <= layout.foundation[s]; ++r) count(MakeCard(s, r));
  }
  for (int k = 0; k < kTableaus; ++k) {
    const auto& pile = layout.tableau[k];
    const int down = layout.faceDown[k];
    if (down < 0 || down > static_cast<int>(pile.size()) ||
        (down > 0 && down == static_cast<int>(pile.size())))
      return "tableau " + std::to_string(k) + " has a face-down top card or a bad face-down count";
    if (pile.size() > 20) return "tableau " + std::to_string(k) + " is too tall";
    for (std::size_t i = 0; i < pile.size(); ++i) {
      if (!count(pile[i])) return "tableau " + std::to_string(k) + " holds an unknown card";
      if (static_cast<int>(i) > down && !FitsOnTableau(pile[i], pile[i - 1]))
        return "tableau " + std::to_string(k) +
               " has a face-up card out of sequence: " + CardName(pile[i]) + " on " +
               CardName(pile[i - 1]);
    }
  }
  if (layout.waste.size() + layout.stock.size() > static_cast<std::size_t>(kTalonCards))
    return "stock and waste hold more than 24 cards";
  for (CardId c : layout.waste)
    if (!count(c)) return "the waste holds an unknown card";
  for (CardId c : layout.stock)
    if (!count(c)) return "the stock holds an unknown card";
  for (int c = 0; c < kCards; ++c) {
    if (seen[c] == 0) return "card " + CardName(static_cast<CardId>(c)) + " is missing";
    if (seen[c] > 1) return "card " + CardName(static_cast<CardId>(c)) + " is there twice";
  }
  return {};
}

bool IsWon(const Layout& layout) {
  for (int s = 0; s < kSuits; ++s)
    if (layout.foundation[s] != kRanks) return false;
  return true;
}

}  // namespace solver
