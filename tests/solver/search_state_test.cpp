// The key that SearchState keeps up to date as moves are applied and undone, and the key it
// predicts for a move without applying it, against the key of the position itself.
#include "solver/search_state.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "solver/deal_number.h"

namespace solver::detail {
namespace {

// The same position loaded afresh: the same key while no stock or waste card has left (the
// key counts the talon's cards by where they started).
std::uint64_t FreshKey(const SearchState& s) {
  Layout layout;
  for (int k = 0; k < kTableaus; ++k) {
    for (int i = 0; i < s.TableauSize(k); ++i) layout.tableau[k].push_back(s.TableauCard(k, i));
    layout.faceDown[k] = s.Down(k);
  }
  for (int suit = 0; suit < kSuits; ++suit) layout.foundation[suit] = s.FoundationCount(suit);
  for (int i = 0; i < s.TalonSize(); ++i)
    (i < s.Waste() ? layout.waste : layout.stock).push_back(s.TalonCard(i));
  SearchState fresh;
  fresh.Load(layout, Rules{s.Draw(), s.Recycles()});
  return fresh.Key();
}

TEST(SearchState, TheKeyKeptUpToDateIsTheKeyOfThePosition) {
  const Rules ruleSets[] = {StandardRules(1), StandardRules(3), VegasRules(1), VegasRules(3)};
  std::mt19937 random(17);
  int checked = 0;
  int fresh = 0;
  for (const Rules& rules : ruleSets) {
    for (DealNumber deal = 1; deal <= 100; ++deal) {
      SearchState s;
      s.Load(DealLayout(DealOrder(deal)), rules);
      const int talon = s.TalonSize();
      const std::uint64_t start = s.Key();
      std::vector<Move> line;
      std::vector<Move> moves;
      for (int step = 0; step < 120; ++step) {
        moves.clear();
        s.GenerateMoves(moves, SearchState::MoveSet::All);
        if (moves.empty()) break;
        const std::uint64_t before = s.Key();
        for (Move m : moves) {
          const std::uint64_t predicted = s.KeyAfter(m);
          s.Apply(m);
          ASSERT_EQ(s.Key(), predicted) << "deal " << deal << " step " << step;
          s.Undo(m);
          ASSERT_EQ(s.Key(), before) << "deal " << deal << " step " << step;
          ++checked;
        }
        // Mostly moves that leave the talon alone, so that many positions compare afresh.
        std::vector<Move> tableauMoves;
        for (const Move& m : moves)
          if (m.kind != MoveKind::TalonToFoundation && m.kind != MoveKind::TalonToTableau)
            tableauMoves.push_back(m);
        const std::vector<Move>& pick =
            tableauMoves.empty() || random() % 4 == 0 ? moves : tableauMoves;
        line.push_back(pick[random() % pick.size()]);
        s.Apply(line.back());
        if (s.TalonSize() == talon) {
          ASSERT_EQ(s.Key(), FreshKey(s)) << "deal " << deal << " step " << step;
          ++fresh;
        }
      }
      while (!line.empty()) {
        s.Undo(line.back());
        line.pop_back();
      }
      EXPECT_EQ(s.Key(), start) << "deal " << deal;
    }
  }
  // The walks meet every kind of move many times, and positions with the talon untouched.
  EXPECT_GT(checked, 20000);
  EXPECT_GT(fresh, 200);
}

}  // namespace
}  // namespace solver::detail
