#include "reference_relaxed_game.h"

#include <algorithm>
#include <vector>

namespace solver::testing {
namespace {

using detail::Bit;
using detail::Mask;
using detail::RelaxedFacts;
using detail::SearchState;

bool Has(Mask set, int c) {
  return (set & Bit(c)) != 0;
}

// Whether talon card i can come to the top of the waste when the talon cards of `gone` may
// leave it. Before the first recycle: a waste card once every waste card over it is gone; a
// stock card, turned in groups from the waste's end, once the cards after it in its group are
// gone. With a recycle to come, the groups start at the talon's start, shifted by as many of
// the cards before i as have left by then (none, one or two of them count: three shift it by
// a whole group).
bool AtHand(const SearchState& s, int i, const std::vector<bool>& gone) {
  const int n = s.TalonSize();
  const int w0 = s.Waste();
  const int draw = s.Draw();
  auto restGone = [&](int from, int to) {  // cards from..to-1, those in the talon, all gone
    for (int j = from; j < std::min(to, n); ++j)
      if (!gone[j]) return false;
    return true;
  };
  auto topOfGroup = [&](int place) {
    const int group = place / draw * draw;
    return restGone(i + 1, i + 1 + (group + draw - 1 - place));
  };
  if (i < w0 ? restGone(i + 1, w0) : topOfGroup(i - w0)) return true;
  if (s.Recycles() == 0) return false;
  int goneBefore = 0;
  for (int j = 0; j < i; ++j) goneBefore += gone[j];
  for (int shift = 0; shift <= std::min(goneBefore, 2); ++shift)
    if (topOfGroup(i - shift)) return true;
  return false;
}

}  // namespace

RelaxedFacts ReferenceRelaxedRun(const SearchState& s, Mask entering, RelaxedFacts f) {
  std::vector<int> foundationCards;
  for (int suit = 0; suit < kSuits; ++suit)
    for (int rank = 1; rank <= s.FoundationCount(suit); ++rank)
      foundationCards.push_back(MakeCard(suit, rank));
  // A card may go onto a parent at the top other than the one it lies on; a king may enter
  // a pile that is empty.
  auto parentFree = [&](int c, int under) {
    if (RankOf(static_cast<CardId>(c)) == kRanks) return f.empty && Has(entering, c);
    for (int p = 0; p < kCards; ++p)
      if (p != under && Has(f.top, p) &&
          FitsOnTableau(static_cast<CardId>(c), static_cast<CardId>(p)))
        return true;
    return false;
  };
  auto belowHome = [&](int c) { return RankOf(static_cast<CardId>(c)) == 1 || Has(f.home, c - 1); };
  for (bool changed = true; changed;) {
    const RelaxedFacts before = f;
    for (int k = 0; k < kTableaus; ++k) {
      const int len = s.TableauSize(k);
      if (len == 0) f.empty = true;
      for (int i = len - 1; i >= 0; --i) {
        const int c = s.TableauCard(k, i);
        if (i == len - 1 || Has(f.leave, s.TableauCard(k, i + 1))) f.top |= Bit(c);
        const int under = i > 0 ? s.TableauCard(k, i - 1) : -1;
        const bool reachable = i >= s.Down(k) || Has(f.top, c);
        if (reachable && ((Has(f.top, c) && belowHome(c)) || parentFree(c, under))) {
          f.leave |= Bit(c);
          if (i == 0) f.empty = true;
        }
      }
    }
    std::vector<bool> gone(s.TalonSize());
    for (int i = 0; i < s.TalonSize(); ++i) {
      const int c = s.TalonCard(i);
      gone[i] = Has(f.top, c) || Has(f.home, c);
    }
    f.atHand = 0;
    for (int i = 0; i < s.TalonSize(); ++i)
      if (AtHand(s, i, gone)) f.atHand |= Bit(s.TalonCard(i));
    for (int i = 0; i < s.TalonSize(); ++i) {
      const int c = s.TalonCard(i);
      if (Has(f.atHand, c) && parentFree(c, -1)) f.top |= Bit(c);
    }
    for (int c : foundationCards) {
      const int suit = SuitOf(static_cast<CardId>(c));
      const bool topOfItsFoundation = RankOf(static_cast<CardId>(c)) == s.FoundationCount(suit);
      if (parentFree(c, -1) && (topOfItsFoundation || Has(f.top, c + 1))) f.top |= Bit(c);
    }
    for (int c = 0; c < kCards; ++c)
      if (belowHome(c) && (Has(f.top, c) || Has(f.atHand, c))) f.home |= Bit(c);
    changed = f.top != before.top || f.leave != before.leave || f.home != before.home ||
              f.empty != before.empty || f.atHand != before.atHand;
  }
  return f;
}

}  // namespace solver::testing
