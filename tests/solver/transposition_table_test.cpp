// The transposition table counts a position as seen when stock taps alone reach it from one
// already seen with every card lying alike: checked on the table itself, and on positions of
// real deals, where everything the covered position can do, the covering one can do too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "reference_game.h"
#include "solver/deal_number.h"
#include "solver/search_state.h"
#include "solver/transposition_table.h"

namespace solver {
namespace {

using detail::Move;
using detail::MoveKind;
using detail::SearchState;
using detail::TranspositionTable;
using detail::WastePlace;
using Insert = TranspositionTable::Insert;

constexpr WastePlace Lane(int lane, int at) {
  return WastePlace{static_cast<std::uint8_t>(lane), static_cast<std::uint8_t>(at), false};
}
constexpr WastePlace kReachedByAll{0, 0, true};

TEST(TranspositionTable, APlaceIsSeenOnceALowerOneOfItsLaneOrAnyOneForTheEndWas) {
  struct Case {
    std::vector<WastePlace> before;
    WastePlace asked;
    Insert expected;
  };
  const Case cases[] = {
      {{}, Lane(1, 4), Insert::Added},
      {{Lane(1, 4)}, Lane(1, 4), Insert::Present},
      {{Lane(1, 4)}, Lane(1, 7), Insert::Present},
      {{Lane(1, 4)}, Lane(1, 1), Insert::Added},
      {{Lane(1, 4)}, Lane(2, 5), Insert::Added},
      {{Lane(1, 4), Lane(1, 1)}, Lane(1, 2), Insert::Present},
      {{Lane(0, 3)}, Lane(0, 0), Insert::Added},
      {{Lane(2, 8)}, kReachedByAll, Insert::Present},
      {{kReachedByAll}, kReachedByAll, Insert::Present},
      {{kReachedByAll}, Lane(0, 0), Insert::Added},
      {{kReachedByAll}, Lane(1, 1), Insert::Added},
  };
  constexpr std::uint64_t kKey = 0x1234567;
  for (const Case& c : cases) {
    TranspositionTable table(1u << 20);
    for (const WastePlace& p : c.before) table.Add(kKey, p);
    EXPECT_EQ(table.Add(kKey, c.asked), c.expected)
        << "lane " << int{c.asked.lane} << " at " << int{c.asked.at} << " after " << c.before.size()
        << " places";
    EXPECT_EQ(table.Add(kKey + 1, c.asked), Insert::Added) << "another position";
  }
}

// What a move leads to: the same move from either position, and for a play from the talon
// the position it leaves (where the cards lie and the waste's boundary), with the recycles
// left after it. A play that takes a recycle from one boundary may need none from another:
// more recycles left can only offer more.
using Outcome = std::tuple<int, int, int, int, std::uint64_t, int>;

std::map<Outcome, int> Outcomes(SearchState s) {
  std::vector<Move> moves;
  s.GenerateMoves(moves, SearchState::MoveSet::Pruned);
  std::map<Outcome, int> out;
  for (Move m : moves) {
    const bool talon = m.kind == MoveKind::TalonToFoundation || m.kind == MoveKind::TalonToTableau;
    s.Apply(m);
    const Outcome o{static_cast<int>(m.kind), talon ? 0 : m.from,    m.to, m.count,
                    talon ? s.CardsKey() : 0, talon ? s.Waste() : -1};
    out[o] = std::max(out.count(o) ? out[o] : -1, s.Recycles());
    s.Undo(m);
  }
  return out;
}

Layout WithWaste(Layout layout, int waste) {
  std::vector<CardId> talon = layout.waste;
  talon.insert(talon.end(), layout.stock.begin(), layout.stock.end());
  layout.waste.assign(talon.begin(), talon.begin() + waste);
  layout.stock.assign(talon.begin() + waste, talon.end());
  return layout;
}

TEST(TranspositionTable, APositionSeenThroughTapsOffersNothingTheOneSeenDoesNot) {
  const Rules ruleSets[] = {StandardRules(3), VegasRules(3), VegasRules(1), Rules{3, 0}};
  std::mt19937 random(7);
  int covered = 0;
  for (const Rules& rules : ruleSets) {
    for (DealNumber deal = 1; deal <= 40; ++deal) {
      testing::ReferenceGame game(DealLayout(DealOrder(deal)), rules);
      const int steps = static_cast<int>(random() % 40);
      for (int i = 0; i < steps; ++i) {
        const std::vector<Step> legal = game.LegalSteps();
        if (legal.empty()) break;
        game.Play(legal[random() % legal.size()]);
      }
      const Rules now{rules.draw, game.recyclesLeft};
      const int talon = static_cast<int>(game.layout.waste.size() + game.layout.stock.size());
      for (int a = 0; a <= talon; ++a)
        for (int b = 0; b <= talon; ++b) {
          if (a == b) continue;
          const SearchState first = testing::Loaded(WithWaste(game.layout, a), now);
          const SearchState second = testing::Loaded(WithWaste(game.layout, b), now);
          TranspositionTable table(1u << 16);
          table.Add(first.Key(), first.Place());
          if (table.Add(second.Key(), second.Place()) != Insert::Present) continue;
          ++covered;
          const std::map<Outcome, int> wider = Outcomes(first);
          for (const auto& [o, recycles] : Outcomes(second))
            EXPECT_TRUE(wider.count(o) && wider.at(o) >= recycles)
                << "deal " << deal << " draw " << rules.draw << " recycles " << now.recycles
                << ": waste " << b << " counted as seen after waste " << a;
        }
    }
  }
  EXPECT_GT(covered, 1000);
}

}  // namespace
}  // namespace solver
