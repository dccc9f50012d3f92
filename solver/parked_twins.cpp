#include "solver/parked_twins.h"

#include <cstdint>

namespace solver::detail {
namespace {

// Whether the cards of `parked` can all lie on cards of the next rank at one moment when
// the cards of `covered` each have a card on them. Grows `parked` by the parents that two
// parked twins take: those are in the tableau too, and away from where they started when
// they started in `moved` (in the stock or waste, on a foundation, or above the moment's card).
bool HostsSuffice(Mask parked, Mask covered, Mask moved) {
  for (Mask done = 0; parked != done;) {
    done = parked;
    for (Mask rest = parked; rest;) {
      const int x = __builtin_ctzll(rest);
      rest &= rest - 1;
      const Mask parents = ParentsOf(x);
      if (parents == 0) continue;
      bool twin = false;
      for (Mask t = parked & ~Bit(x); t; t &= t - 1)
        if (ParentsOf(__builtin_ctzll(t)) == parents) twin = true;
      const int free = __builtin_popcountll(parents & ~covered);
      if (free < (twin ? 2 : 1)) return false;
      if (twin) parked |= parents & moved;
    }
  }
  return true;
}

// Whether both cards of some rank (below the king) and colour are among a pile's `cards`.
// Only such a pile can bring two parked twins: a lone parked card with no parent to lie on is
// already stuck in the relaxed game, and parents join the parked cards only for twins.
bool HoldsTwins(Mask cards) {
  constexpr Mask kBelowKings = (Mask{1} << (kRanks - 1)) - 1;
  const Mask black = cards & (cards >> (3 * kRanks));            // clubs and spades
  const Mask red = (cards >> kRanks) & (cards >> (2 * kRanks));  // diamonds and hearts
  return ((black | red) & kBelowKings) != 0;
}

}  // namespace

// Take a pile, one of its cards b, and the moment b first leaves its place, which a winning
// line must reach. Just before it, every card that lay above b has left the pile (only the
// top card of a pile moves, and no card under b moves while b is there), and b and the cards
// under it are still in place, each of those under b with its own pile's card on it.
// A card x from above b with a lower card of its suit at or under b cannot be home then
// (that card is not), nor back in the stock or waste (no card returns there), so it is in
// the tableau away from its place: a king at the bottom of a pile, any other card directly
// on one of its two parents (the next rank, the other colour). A card has at most one card
// directly on it, so when both cards of one rank and colour are in that state, both of their
// parents lie in the tableau then, each under one of them: neither can be a card under b.
// A parent that started in the stock or waste, on a foundation, or above b is then away from
// its place as well, on a parent of its own. If some card in that state has too few parents
// left to lie on, the moment never comes, and the game is lost.
bool ParkedTwinsStuck(const RelaxedGame& game) {
  const SearchState& s = game.State();
  const Mask moved = kAllCards & ~game.Tableau();  // the stock, the waste and the foundations
  for (int k = 0; k < kTableaus; ++k) {
    const int len = s.TableauSize(k);
    Mask above = 0;  // the cards above b
    for (int i = 0; i < len; ++i) above |= Bit(s.TableauCard(k, i));
    if (!HoldsTwins(above)) continue;
    Mask aboveLowest = 0;  // the cards of each suit above the lowest one at or under b
    Mask under = 0;
    for (int b = 0; b + 1 < len; ++b) {
      const CardId bCard = s.TableauCard(k, b);
      above &= ~Bit(bCard);
      // Ranks above bCard's in its suit: bits from bCard + 1 to the suit's king.
      aboveLowest |= (Bit(MakeCard(SuitOf(bCard), kRanks)) << 1) - (Bit(bCard) << 1);
      if (!HostsSuffice(above & aboveLowest, under, moved | above)) return true;
      under |= Bit(bCard);
    }
  }
  return false;
}

}  // namespace solver::detail
