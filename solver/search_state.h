// The solver's compact position: a few bytes per pile, moves applied and undone in place,
// and a key that ignores the order of the tableau piles.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/layout.h"
#include "solver/rules.h"

namespace solver::detail {

inline constexpr int kMaxPile = 21;

enum class MoveKind : std::uint8_t {
  TableauToFoundation,  // from = tableau
  TableauToTableau,     // from, to = tableaus, count = cards moved
  TalonToFoundation,    // from = talon position p: the card is talon[p - 1]
  TalonToTableau,       // from = talon position p, to = tableau
  FoundationToTableau,  // from = suit, to = tableau
};

// The talon is the stock and the waste as one sequence: the waste's cards, oldest first,
// then the stock's, next first. Turning cards over and recycling only move the boundary,
// so "turn over until the waste shows talon[p - 1], then play it" is one move.
struct Move {
  MoveKind kind = MoveKind::TableauToFoundation;
  std::uint8_t from = 0;
  std::uint8_t to = 0;
  std::uint8_t count = 1;
  bool recycle = false;  // a talon move that goes through a recycle of the waste
  std::int16_t score = 0;
  // Filled by Apply, read by Undo.
  CardId card = kNoCard;
  std::uint8_t prevWaste = 0;
  bool flipped = false;
};

// Where the waste's boundary stands, for the transposition table. A move turns the stock over
// until the card it plays shows, so taps cost nothing: a position that taps alone reach from
// another one, every card lying alike, offers no move that the other does not.
struct WastePlace {
  std::uint8_t lane = 0;      // boundaries of one lane reach the higher ones of it by taps
  std::uint8_t at = 0;        // the boundary within its lane
  bool reachedByAll = false;  // taps reach it from every boundary
};

class SearchState {
 public:
  void Load(const Layout& layout, const Rules& rules);

  // Everything but the waste's boundary (that is Place).
  std::uint64_t Key() const;
  WastePlace Place() const;
  // Key() as it will be once `move` is applied, found without applying it: the position's
  // slot in the transposition table can be fetched while other work goes on.
  std::uint64_t KeyAfter(const Move& move) const;
  // Where every card lies, whatever the stock's position and the recycles left.
  std::uint64_t CardsKey() const;
  bool AllHome() const { return home_ == kCards; }
  // Nothing hidden is left and every card can be reached: the game is won by playing the
  // lowest remaining card home, again and again.
  bool OnlyFinishingLeft() const;

  void Apply(Move& move);
  void Undo(const Move& move);

  // Which moves GenerateMoves offers.
  enum class MoveSet : std::uint8_t {
    All,     // also the moves that only prepare for a move that cannot happen yet
    Pruned,  // every move some win may need
    Direct,  // no card back from a foundation, no run split off a card: finds most wins
             // sooner, and proves nothing when it finds none
  };
  // Every move worth trying, scored so that the most promising comes first once sorted.
  void GenerateMoves(std::vector<Move>& out, MoveSet set = MoveSet::Pruned) const;
  // A move to the foundation that no winning line can need to avoid.
  bool FindSafeMove(Move& out) const;
  // Some card that can go home now; with OnlyFinishingLeft there always is one.
  bool FindHomeMove(Move& out) const;

  // Read access for turning a line into the player's steps.
  int Waste() const { return waste_; }
  int TalonSize() const { return talonLen_; }
  int Draw() const { return draw_; }
  int Recycles() const { return recycles_; }
  CardId TableauCard(int pile, int index) const { return pile_[pile][index]; }
  int TableauSize(int pile) const { return len_[pile]; }
  CardId TalonCard(int index) const { return talon_[index]; }
  int FoundationCount(int suit) const { return found_[suit]; }
  int Down(int pile) const { return down_[pile]; }

 private:
  template <typename F>
  void ForEachTalonPlay(F&& f) const;
  bool SafeHome(CardId c) const;
  bool WorthBringingBack(CardId c) const;
  void Push(int pile, CardId c);
  CardId Pop(int pile);
  void SetDown(int pile, int down);
  // Brings the sum of the piles' mixed hashes up to date after pile's hash changed.
  void Remix(int pile);
  static std::uint64_t TalonKey(std::uint32_t talonMask, int recycles);

  std::array<std::array<CardId, kMaxPile>, kTableaus> pile_{};
  std::array<std::uint8_t, kTableaus> len_{};
  std::array<std::uint8_t, kTableaus> down_{};
  std::array<std::uint64_t, kTableaus> pileHash_{};
  std::array<std::uint64_t, kTableaus> pileMix_{};  // Mix(pileHash_), the terms of tableauSum_
  std::uint64_t tableauSum_ = 0;  // the piles' part of the key, whatever their order
  std::array<std::uint8_t, kSuits> found_{};
  std::array<CardId, kTalonCards> talon_{};
  std::array<std::uint8_t, kCards> talonSlot_{};
  std::uint32_t talonMask_ = 0;
  int talonLen_ = 0;
  int waste_ = 0;
  int draw_ = 1;
  int recycles_ = kUnlimitedRecycles;
  int hidden_ = 0;
  int home_ = 0;
};

}  // namespace solver::detail
