// Random legal play undone move by move: every seed's dealt position comes back exactly.

#include <malloc.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "animation/animation_queue_controller.h"
#include "app/visible_point.h"
#include "board/board_manager.h"
#include "board/constants.h"
#include "board/foundation.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "game_fixture.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "undo/save_manager.h"

namespace {

// What a position is made of: every pile's cards with their facing, each card's remembered
// card-above and resting point, the counters and the stock's pass limit.
struct Position {
  std::map<std::string, std::vector<std::string>> piles;
  std::map<std::string, std::string> cardAbove;
  std::map<std::string, host::Vec3> at;
  int score = 0;
  int vegasScore = 0;
  int moves = 0;
  int stockLimit = 0;
  bool stockState = false;
  size_t undo = 0;
  float time = 0;
  bool gameStart = false;
  bool draw3 = false;
  ScoreType scoreType = ScoreType::none;
};

// One legal action: a drag of a card onto a pile, or a stock tap when card is empty.
struct Action {
  std::string card;
  std::string target;
};

bool FitsTableau(const Card& card, const Card* top) {
  if (!top) return card.cardValue == Enums::CardValue::King;
  return top->isRed() != card.isRed() &&
         static_cast<int>(top->cardValue) == static_cast<int>(card.cardValue) + 1;
}

bool FitsFoundation(const Card& card, const Card* top) {
  if (!top) return card.cardValue == Enums::CardValue::Ace;
  return top->cardColor == card.cardColor &&
         static_cast<int>(card.cardValue) == static_cast<int>(top->cardValue) + 1;
}

class UndoRoundTripTest : public GameTest {
 public:
  // Between gestures time moves in steps of 0.1 s: every flight and flip still spans
  // several steps and every delayed call fires in order, and a game of many moves stays
  // quick.
  static constexpr double kStep = 0.1;

  void Settle() {
    for (int i = 0; i < 60; ++i) {
      engine_->Step(kStep);
      if (Idle()) {
        engine_->Step(kStep);
        return;
      }
    }
    ADD_FAILURE() << "the board never came to rest";
  }

  // The new game's delayed reset, then the deal, one dealt card per step.
  void Deal() {
    if (!pointsKnown_) playPoint_ = VisiblePointOf("PlayButton");
    TapAt(playPoint_);
    for (int i = 0; i < 100 && !Dealt(); ++i) engine_->Step(0.05);
    ASSERT_TRUE(Dealt());
    Settle();
  }

  bool Dealt() {
    return SaveManager::instance->saveList.empty() && !board().IsBoardLocked() &&
           stock().node()->childCount() ==
               Constants::CARDS_IN_DECK - Constants::STOCK_START_INDEX &&
           Idle();
  }

  bool Idle() {
    const auto& q = queue();
    return q.animationStatus == AnimationStatus::none && q.cardsInMove == 0 &&
           q.actionQueue.empty() && Node("UndoHolder")->childCount() == 0 && !waste().IsInvoking();
  }

  Position Capture() {
    Position p;
    for (const char* pile :
         {"Stock", "Waste", "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Tableau0",
          "Tableau1", "Tableau2", "Tableau3", "Tableau4", "Tableau5", "Tableau6"})
      p.piles[pile] = Faces(pile);
    for (host::Node* n : board().cardsPool) {
      const Card* above = n->GetComponent<Card>()->lastGoodParametres.lastCardAbove;
      p.cardAbove[n->name()] = above ? above->node()->name() : "";
      p.at[n->name()] = n->position();
    }
    p.score = stats().score();
    p.vegasScore = stats().vegasScore();
    p.moves = stats().moves();
    p.stockLimit = stock().stockLimit;
    p.stockState = stock().stockState();
    p.undo = SaveManager::instance->saveList.size();
    p.time = stats().TotalTime();
    p.gameStart = stats().GameStart;
    p.draw3 = stats().isDraw3;
    p.scoreType = stats().scoreType;
    return p;
  }

  std::vector<Action> LegalDrags() {
    std::vector<Action> drags;
    auto offer = [&](Card* card, host::Node* from, bool single) {
      for (Tableau* t : board().tableaus)
        if (t->node() != from && FitsTableau(*card, t->LastCard()))
          drags.push_back({card->node()->name(), t->node()->name()});
      if (!single) return;
      for (Foundation* f : board().foundations)
        if (f->node() != from && FitsFoundation(*card, f->LastCard()))
          drags.push_back({card->node()->name(), f->node()->name()});
    };
    if (Card* top = waste().LastCard()) offer(top, waste().node(), true);
    for (Tableau* t : board().tableaus) {
      const auto cards = t->node()->Children();
      for (size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i]->GetComponent<Card>();
        if (!card->isReversed()) offer(card, t->node(), i + 1 == cards.size());
      }
    }
    for (Foundation* f : board().foundations)
      if (Card* top = f->LastCard()) offer(top, f->node(), true);
    return drags;
  }

  // An ace can hop between empty foundations on almost every turn; mostly leaving those
  // hops out keeps the sequences busy with the moves that change the board.
  std::vector<Action> Varied(std::vector<Action> drags, std::mt19937& random) {
    auto hop = [this](const Action& a) {
      return Node(a.card)->parent()->GetComponent<Foundation>() &&
             Node(a.target)->GetComponent<Foundation>();
    };
    const bool others =
        std::any_of(drags.begin(), drags.end(), [&](const Action& a) { return !hop(a); });
    if (others && std::uniform_int_distribution<int>(0, 9)(random) > 0)
      drags.erase(std::remove_if(drags.begin(), drags.end(), hop), drags.end());
    return drags;
  }

  // A tap that would turn or recycle something; a refused Vegas recycle changes nothing.
  bool StockTapChangesSomething() {
    if (stock().node()->childCount() > 0) return true;
    if (waste().node()->childCount() == 0) return false;
    return !stats().IsVegasGame() || stock().stockLimit > 1;
  }

  // Where a finger takes the card: a covered tableau card by the strip that shows above the
  // next card, any other card by its centre. (Searching the visible part by raycasts, as the
  // driver does, would cost most of this test's time.)
  host::Vec2 GrabPoint(const std::string& name) {
    host::Node* n = Node(name);
    const host::WorldRect rect = n->worldRect();
    host::Node* pile = n->parent();
    const bool covered =
        pile->GetComponent<Tableau>() && n->GetSiblingIndex() + 1 < pile->childCount();
    const float y = covered ? rect.max.y - 10 * n->lossyScale().y : rect.Center().y;
    return app::ScreenPointOf({rect.Center().x, y, 0});
  }

  void DragCard(const Action& action) {
    const host::Vec2 from = GrabPoint(action.card);
    const host::Vec2 to = LandingPointOf(action.target);
    Press(from);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step)
      MoveTo(from + (to - from) * (static_cast<float>(step) / kSteps));
    Release(to);
  }

  void TapAt(host::Vec2 at) {
    Press(at);
    Release(at);
  }

  // Plays the action and checks that it took exactly one snapshot.
  void Play(const Action& action) {
    const size_t before = SaveManager::instance->saveList.size();
    if (action.card.empty())
      TapAt(stockPoint_);
    else
      DragCard(action);
    Settle();
    ASSERT_EQ(SaveManager::instance->saveList.size(), before + 1)
        << (action.card.empty() ? "stock tap" : action.card + " onto " + action.target);
  }

  void Undo() {
    TapAt(undoPoint_);
    Settle();
    EXPECT_FALSE(stock().stockState());
  }

  static void ExpectSamePosition(const Position& back, const Position& want) {
    EXPECT_EQ(back.piles, want.piles);
    EXPECT_EQ(back.cardAbove, want.cardAbove);
    for (const auto& [card, at] : want.at)
      EXPECT_LT((back.at.at(card) - at).Length(), 0.5f) << card;
    EXPECT_EQ(back.score, want.score);
    EXPECT_EQ(back.vegasScore, want.vegasScore);
    EXPECT_EQ(back.moves, want.moves);
    EXPECT_EQ(back.stockLimit, want.stockLimit);
  }

  Position StartAndDeal(uint32_t seed, bool draw3, bool vegas) {
    StartEngine(seed);
    stats().OnDraw3ToggleSetting(draw3);
    if (vegas) stats().OnVegasScoreToggleSetting(true);
    Deal();
    if (HasFatalFailure()) return {};
    // The bottom menu has slid in.
    for (int i = 0; i < 10; ++i) engine_->Step(kStep);
    // Every game lays the screen out alike, so the controls are looked for once.
    if (!pointsKnown_) {
      stockPoint_ = VisiblePointOf("Stock");
      undoPoint_ = VisiblePointOf("UndoButton");
      pointsKnown_ = true;
    }
    return Capture();
  }

  void PlayRandomly(uint32_t seed, int actions) {
    std::mt19937 random(seed);
    for (int i = 0; i < actions; ++i) {
      const auto drags = Varied(LegalDrags(), random);
      const bool tap = StockTapChangesSomething() &&
                       (drags.empty() || std::uniform_int_distribution<int>(0, 2)(random) == 0);
      if (!tap && drags.empty()) break;
      const Action action =
          tap ? Action{}
              : drags[std::uniform_int_distribution<size_t>(0, drags.size() - 1)(random)];
      Play(action);
      if (HasFatalFailure()) return;
    }
  }

  void UndoAll() {
    const size_t played = SaveManager::instance->saveList.size();
    for (size_t i = 0; i < played; ++i) Undo();
  }

  void PlayAndUndo(uint32_t seed, bool draw3, bool vegas, int actions) {
    const Position dealt = StartAndDeal(seed, draw3, vegas);
    if (HasFatalFailure()) return;
    PlayRandomly(seed, actions);
    if (HasFatalFailure()) return;
    UndoAll();
    ExpectSamePosition(Capture(), dealt);
    EXPECT_TRUE(SaveManager::instance->saveList.empty());
  }

  // The application ends once the last move has landed and starts again: the game resumed
  // is the one played, timer and history included, and undo takes it back to its deal.
  void PlayResumeAndUndo(uint32_t seed, bool draw3, bool vegas, int actions) {
    const Position dealt = StartAndDeal(seed, draw3, vegas);
    if (HasFatalFailure()) return;
    PlayRandomly(seed, actions);
    if (HasFatalFailure()) return;
    for (int i = 0; i < 5; ++i) engine_->Step(kStep);
    const Position played = Capture();
    // Another seed: nothing of the resumed game may come from the generator.
    RestartEngine(seed + 1000);
    for (int i = 0; i < 10; ++i) engine_->Step(kStep);
    TapAt(VisiblePointOf("ResumeButton"));
    Settle();
    const Position resumed = Capture();
    // The bottom menu slides back in.
    for (int i = 0; i < 11; ++i) engine_->Step(kStep);
    ExpectSamePosition(resumed, played);
    EXPECT_EQ(resumed.stockState, played.stockState);
    EXPECT_EQ(resumed.undo, played.undo);
    // The time saved with the last landed move; the timer ticks on between moves.
    EXPECT_LE(resumed.time, played.time);
    EXPECT_GE(resumed.time, played.time - 1);
    EXPECT_EQ(resumed.gameStart, played.gameStart);
    EXPECT_EQ(resumed.draw3, played.draw3);
    EXPECT_EQ(resumed.scoreType, played.scoreType);
    UndoAll();
    ExpectSamePosition(Capture(), dealt);
    EXPECT_TRUE(SaveManager::instance->saveList.empty());
  }

  bool pointsKnown_ = false;
  host::Vec2 playPoint_{};
  host::Vec2 stockPoint_{};
  host::Vec2 undoPoint_{};
};

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kLongGame = 100000;
#else
constexpr size_t kLongGame = 1000000;
#endif

// A long game's history: the snapshots of a real game of random play, pushed forwards and
// backwards in turn (every step between neighbours is a real move or its undo) until the
// history holds a million. Also prints what the same snapshots cost as the map of 52
// records each that the history used to keep.
TEST_F(UndoRoundTripTest, AMillionMovesOfHistoryStayUnderFiftyMegabytes) {
  StartEngine(11);
  Deal();
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 10; ++i) engine_->Step(kStep);
  stockPoint_ = VisiblePointOf("Stock");
  std::mt19937 random(11);
  std::vector<SaveState> played;
  for (int i = 0; i < 400; ++i) {
    const auto drags = Varied(LegalDrags(), random);
    const bool tap = StockTapChangesSomething() &&
                     (drags.empty() || std::uniform_int_distribution<int>(0, 2)(random) == 0);
    if (!tap && drags.empty()) break;
    Play(tap ? Action{}
             : drags[std::uniform_int_distribution<size_t>(0, drags.size() - 1)(random)]);
    ASSERT_FALSE(HasFatalFailure());
    played.push_back(SaveManager::instance->saveList.back());
  }
  ASSERT_GE(played.size(), 200u);
  const UndoHistory& game = SaveManager::instance->saveList;
  const double inGame = static_cast<double>(game.ByteSize()) / static_cast<double>(game.size());

  std::vector<SaveState> asMaps;
  asMaps.reserve(played.size());
  const size_t mapsBefore = HeapInUse();
  for (const SaveState& s : played) asMaps.push_back(s);
  const double asMap =
      static_cast<double>(HeapInUse() - mapsBefore) / static_cast<double>(played.size()) +
      sizeof(SaveState);

  UndoHistory history;
  const size_t before = HeapInUse();
  for (size_t i = 0, at = 0, step = 1; i < kLongGame; ++i) {
    history.push_back(played[at], SaveManager::instance->gameCardsSet);
    if (at + step >= played.size() || (step == size_t(-1) && at == 0)) step = 0 - step;
    at += step;
  }
  const size_t held = history.ByteSize();
  const size_t heap = HeapInUse() - before;
  const double each = static_cast<double>(held) / static_cast<double>(kLongGame);
  std::cout << "undo snapshot: " << asMap << " bytes as a map of records, " << inGame
            << " bytes compact in the game played, " << each << " bytes over " << kLongGame
            << " snapshots (" << held << " bytes held, heap grew " << heap << ")\n";
  RecordProperty("bytesPerSnapshotAsMap", std::to_string(asMap));
  RecordProperty("bytesPerSnapshotCompact", std::to_string(each));
  EXPECT_LT(each * 1e6, 50e6);
  EXPECT_LT(inGame * 1e6, 50e6);
  EXPECT_EQ(history.size(), kLongGame);
}

struct Mode {
  const char* name;
  bool draw3;
  bool vegas;
  uint32_t seeds;
};

void PrintTo(const Mode& mode, std::ostream* os) {
  *os << mode.name;
}

class UndoRoundTrip : public UndoRoundTripTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(UndoRoundTrip, EveryMoveUndoneGivesBackTheDeal) {
  constexpr int kActions = 30;
  for (uint32_t seed = 1; seed <= GetParam().seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    PlayAndUndo(seed, GetParam().draw3, GetParam().vegas, kActions);
    if (HasFailure()) return;
  }
}

TEST_P(UndoRoundTrip, AResumedGameGoesOnAndUndoesBackToTheDeal) {
  for (uint32_t seed = 1; seed <= GetParam().seeds / 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    PlayResumeAndUndo(seed, GetParam().draw3, GetParam().vegas,
                      static_cast<int>(5 + seed * 7 % 40));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, UndoRoundTrip,
                         ::testing::Values(Mode{"DrawOne", false, false, 40},
                                           Mode{"DrawThree", true, false, 40},
                                           // The pass limit on top of draw three.
                                           Mode{"DrawThreeVegas", true, true, 12}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
