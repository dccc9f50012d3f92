#include "solver/card.h"

namespace solver {
namespace {
constexpr char kRankLetters[] = "A23456789TJQK";
constexpr char kSuitLetters[] = "CDHS";
}  // namespace

std::string CardName(CardId c) {
  if (c >= kCards) return "??";
  return {kRankLetters[RankOf(c) - 1], kSuitLetters[SuitOf(c)]};
}

CardId ParseCard(const std::string& name) {
  if (name.size() != 2) return kNoCard;
  int rank = 0;
  int suit = -1;
  for (int r = 0; r < kRanks; ++r)
    if (kRankLetters[r] == name[0]) rank = r + 1;
  for (int s = 0; s < kSuits; ++s)
    if (kSuitLetters[s] == name[1]) suit = s;
  if (rank == 0 || suit < 0) return kNoCard;
  return MakeCard(suit, rank);
}

}  // namespace solver
