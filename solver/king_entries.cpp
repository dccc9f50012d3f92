#include "solver/king_entries.h"

#include <array>

namespace solver::detail {
namespace {

// The piles that cannot be empty when a king enters one, after the kings of `entered`
// entered theirs, read from `f`, the relaxed game up to then: a first card that never leaves
// is still in place, and a king at the bottom of a pile (there from the start, or one of
// `entered`) that never goes home is still at a bottom, each in a pile of its own.
int PilesTaken(const RelaxedGame& game, const RelaxedFacts& f, Mask entered) {
  const SearchState& s = game.State();
  int taken = 0;
  for (int k = 0; k < kTableaus; ++k) {
    if (s.TableauSize(k) == 0) continue;
    const CardId bottom = s.TableauCard(k, 0);
    taken += RankOf(bottom) == kRanks ? !(f.home & Bit(bottom)) : !(f.leave & Bit(bottom));
  }
  return taken + __builtin_popcountll(entered & ~f.home);
}

class EntrySearch {
 public:
  EntrySearch(const RelaxedGame& game, Mask mayEnter) : game_(game), mayEnter_(mayEnter) {}

  // Whether the kings of `set`, having entered in some order that worked, can go on to an
  // order that lets the relaxed game bring every card home. `f` holds facts that the kings
  // of `set` reach, not always all of them: the piles taken read from fewer facts are at
  // least as many, and the fixpoint is run only where that many would block the next king.
  // The relaxed game of every king that may enter brings every card home (checked before).
  bool Wins(int set, RelaxedFacts f) {
    seen_[set] = true;
    const Mask entered = KingsOf(set);
    if (entered == mayEnter_) return true;
    if (PilesTaken(game_, f, entered) >= kTableaus) {
      f = game_.Run(entered, f);
      if (f.home == kAllCards) return true;
      if (PilesTaken(game_, f, entered) >= kTableaus) return false;
    }
    for (int suit = 0; suit < kSuits; ++suit) {
      const int next = set | (1 << suit);
      if (!seen_[next] && (mayEnter_ & KingOf(suit)) && Wins(next, f)) return true;
    }
    return false;
  }

 private:
  const RelaxedGame& game_;
  const Mask mayEnter_;
  std::array<bool, kKingSets> seen_{};
};

}  // namespace

// A king enters an empty pile: it moves there from higher up a pile, from the stock or waste,
// or back from its foundation. A king already at the bottom of a pile never needs to enter
// another: the two positions differ only in the order of the piles. So if the game can be
// won, it can be won on a line where each king enters at most once and none at the bottom of
// a pile at the start enters, and on it a king that entered, or was at a bottom from the
// start, stays at the bottom of its pile until it goes home (only the top card of a pile
// moves, and a king moves only home or to an empty pile).
// Take that line's kings in the order they enter, k1 ... km. Until k(j+1) enters, only
// k1 ... kj have, so everything before is an event of the relaxed game in which only those
// may enter (RelaxedGame::Run), and some pile is empty then, so fewer than seven are taken
// (PilesTaken). After km the game goes on as the relaxed game of k1 ... km, which must bring
// every card home. So the game is lost when no order of entries that way lets the relaxed
// game bring every card home. A set of kings reaches the same facts whatever the order they
// entered in, so each set is tried once, from the facts of the smaller set before it (a
// smaller set reaches no more, and the fixpoint from facts it reaches is its own).
// The relaxed game where every king that may enter does (in any order, with no count) is
// the largest: where it leaves a card away from home, so does every order. Where even the
// most piles the sets could take, those taken before any king enters and one more for each
// king that may still enter then, leave one free, every order works, and the search is
// left out.
Mask MayEnter(const RelaxedGame& game) {
  return KingsOf(kKingSets - 1) & ~game.Bottoms();
}

bool KingEntriesStuck(const RelaxedGame& game) {
  const RelaxedFacts none = game.Run(0, game.Start());
  if (none.home == kAllCards) return false;
  const int takenBefore = PilesTaken(game, none, 0);
  if (takenBefore >= kTableaus) return true;
  const Mask mayEnter = MayEnter(game);
  if (takenBefore + __builtin_popcountll(mayEnter & ~none.home) < kTableaus) return false;
  EntrySearch search(game, mayEnter);
  return !search.Wins(0, none);
}

}  // namespace solver::detail
