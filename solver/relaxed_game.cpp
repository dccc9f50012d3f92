#include "solver/relaxed_game.h"

#include <algorithm>
#include <cstdint>

namespace solver::detail {
namespace {

// ParentsOf looked up, in the proof's inner loop.
struct ParentTable {
  std::array<Mask, kCards> of{};
  constexpr ParentTable() {
    for (int c = 0; c < kCards; ++c) of[c] = ParentsOf(c);
  }
};
constexpr ParentTable kParents;

// Which stock and waste cards can ever lie at the top of the waste, given `gone`, every talon
// card that may ever leave it (an over-estimate). Only a tap or a recycle adds cards to the
// waste, and only the top card leaves it, so a card is played only after every card turned
// over it has been played. The stock is never reordered: after a recycle it is the talon as
// it stands, turned in groups of `draw` from its start; before the first one it is the talon
// from the waste's end on. A card is turned under the rest of its group, so it reaches the
// top only if the cards after it in its group (all of the talon after it, if that is fewer)
// leave first, and those are the cards right after it in the talon, with the ones played
// before the recycle between them: a run of cards in `gone`. After a recycle the group a card
// falls in depends on how many cards before it have left by then, at most those in `gone`.
Mask ReachableTalon(const SearchState& s, Mask gone) {
  const int n = s.TalonSize();
  const int w0 = s.Waste();
  const bool three = s.Draw() == 3;
  const bool recycle = s.Recycles() != 0;
  int goneBefore = __builtin_popcountll(gone);  // cards in `gone` before card i
  int run = 0;                                  // cards in `gone` right after card i
  Mask reach = 0;
  for (int i = n - 1; i >= 0; --i) {
    const CardId c = s.TalonCard(i);
    const bool isGone = (gone & Bit(c)) != 0;
    goneBefore -= isGone;
    const int after = n - 1 - i;
    auto topOfGroup = [&](int place) { return run >= std::min(three ? 2 - place % 3 : 0, after); };
    bool reachable = i < w0 ? run >= w0 - 1 - i : topOfGroup(i - w0);
    if (recycle)
      for (int r = 0; r <= std::min(goneBefore, 2) && !reachable; ++r)
        reachable = topOfGroup(i - r);
    if (reachable) reach |= Bit(c);
    run = isGone ? run + 1 : 0;
  }
  return reach;
}

}  // namespace

RelaxedGame::RelaxedGame(const SearchState& s) : s_(s) {
  // Locals, not members, in the loop: a store to the array of one-byte cards may alias any
  // member, which would then be stored and read back on every card.
  int n = 0;
  Mask tableau = 0;
  Mask faceUp = 0;
  Mask bottoms = 0;
  for (int k = 0; k < kTableaus; ++k) {
    const int len = s.TableauSize(k);
    if (len == 0) start_.empty = true;
    const int down = s.Down(k);
    for (int i = len - 1; i >= 0; --i) {
      const CardId c = s.TableauCard(k, i);
      order_[n++] = c;
      tableau |= Bit(c);
      if (i >= down) faceUp |= Bit(c);
      if (i > 0)
        below_[c] = Bit(s.TableauCard(k, i - 1));
      else
        bottoms |= Bit(c);
    }
  }
  Mask foundation = 0;
  for (int suit = 0; suit < kSuits; ++suit)
    for (int rank = 1; rank <= s.FoundationCount(suit); ++rank)
      foundation |= Bit(MakeCard(suit, rank));
  n_ = n;
  faceUp_ = faceUp;
  bottoms_ = bottoms;
  foundation_ = foundation;
  talon_ = kAllCards & ~tableau & ~foundation;
  start_.home = foundation;
}

// Every event a real line can reach is reached by the relaxation too, so a card that the
// relaxation never brings home is never brought home. The events, each needing only
// earlier ones (a least fixpoint):
//   top(c):   c lies at the top of a tableau pile. A tableau card: nothing lies on it, or
//             the card lying on it left. A stock or waste card: it was played onto a parent
//             at the top (a king: to an empty pile, if it may enter). A foundation card:
//             likewise, after every higher card of its suit;
//   leave(c): c is taken off the card (or the empty place) it lies on: c is face up or has
//             been at the top, and it goes home (at the top), onto a parent that is at the
//             top, or, a king that may enter, to a pile that is empty: empty now, or left by
//             its bottom card;
//   home(c):  c reaches its foundation, from the top of a pile or from the top of the waste,
//             after the card below it.
// A stock or waste card is at hand only once it can reach the top of the waste
// (ReachableTalon), which depends on which talon cards can leave it before.
RelaxedFacts RelaxedGame::Run(Mask entering, RelaxedFacts f) const {
  const SearchState& s = s_;
  const int n = n_;
  const Mask faceUp = faceUp_, bottoms = bottoms_, talon = talon_, foundation = foundation_;
  auto parentAtTop = [&](int c) {
    return RankOf(static_cast<CardId>(c)) == kRanks ? f.empty && (entering & Bit(c)) != 0
                                                    : (f.top & kParents.of[c] & ~below_[c]) != 0;
  };
  auto belowHome = [&](int c) {
    return RankOf(static_cast<CardId>(c)) == 1 || (f.home & Bit(c - 1));
  };
  Mask gone = talon & (f.top | f.home);  // talon cards that can leave it
  Mask& atHand = f.atHand;               // and so the cards at hand there
  atHand = ReachableTalon(s, gone);
  for (;;) {
    const RelaxedFacts before = f;
    bool onTopLeft = true;  // the card above the current one has left (or there is none)
    for (int i = 0; i < n; ++i) {
      const int c = order_[i];
      const Mask bit = Bit(c);
      if (onTopLeft) f.top |= bit;
      if (!(f.leave & bit) && ((faceUp | f.top) & bit) &&
          (((f.top & bit) && belowHome(c)) || parentAtTop(c))) {
        f.leave |= bit;
        if (bottoms & bit) f.empty = true;
      }
      onTopLeft = (bottoms & bit) || (f.leave & bit);
    }
    if ((talon & (f.top | f.home)) != gone)
      atHand = ReachableTalon(s, gone = talon & (f.top | f.home));
    for (Mask rest = (atHand | foundation) & ~f.top; rest;) {
      const int c = __builtin_ctzll(rest);
      rest &= rest - 1;
      if (!parentAtTop(c)) continue;
      // A foundation card comes back after every higher card of its suit.
      const int suit = SuitOf(static_cast<CardId>(c));
      if ((foundation & Bit(c)) && s.FoundationCount(suit) != RankOf(static_cast<CardId>(c)) &&
          !(f.top & Bit(c + 1)))
        continue;
      f.top |= Bit(c);
    }
    for (int suit = 0; suit < kSuits; ++suit)
      for (int c = MakeCard(suit, 1); c <= MakeCard(suit, kRanks) && belowHome(c); ++c)
        if ((f.top | atHand) & Bit(c)) f.home |= Bit(c);
    if (f.home == kAllCards) return f;
    if (f.top == before.top && f.leave == before.leave && f.home == before.home &&
        f.empty == before.empty)
      return f;
  }
}

}  // namespace solver::detail
