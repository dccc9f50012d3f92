// Inputs that land while cards fly, shake, flip or are dealt, or while the new-game reset,
// a hint or autocomplete runs: each row is one way a quick player broke the board, replayed
// through the pointer on the real game scene at 60 and at 120 frames a second.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "animation/animation_queue_controller.h"
#include "assist/autocomplete.h"
#include "assist/hint_dim_screen.h"
#include "assist/hint_manager.h"
#include "board/board_manager.h"
#include "board_invariants.h"
#include "game_fixture.h"
#include "host/engine.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "undo/save_manager.h"

namespace {

namespace inv = board_invariants;

class InputDuringAnimation;

struct FaultCase {
  const char* name;
  std::function<void(InputDuringAnimation&)> run;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class InputDuringAnimation : public GameTest,
                             public ::testing::WithParamInterface<std::tuple<FaultCase, double>> {
 public:
  void SetUp() override {
    frameTime_ = std::get<1>(GetParam());
    GameTest::SetUp();
  }

  void ExpectSettledAndSound() { ExpectSettledAndSoundBoard(); }

  // A finger that presses on the card and moves towards the target, one frame a step; the
  // release is left to the caller.
  void PressAndMove(const std::string& card, const std::string& target, int steps) {
    const host::Vec2 from = VisiblePointOf(card);
    const host::Vec2 to = LandingPointOf(target);
    Press(from);
    for (int step = 1; step <= steps; ++step)
      MoveTo(from + (to - from) * (static_cast<float>(step) / steps));
    to_ = to;
  }
  void ReleaseHere() { Release(to_); }
  // Frames of the current frame time that last about this long.
  int FramesFor(double seconds) const { return static_cast<int>(seconds / frameTime_ + 0.5); }
  bool HintManagerRunning() {
    return HintManager::instance->isInHintMode || queue().lastRunAnimation == "OnHint";
  }

  // The dealt position once the deal has landed, through the pointer's Play tap.
  void ExpectDealtBoard() {
    ExpectSettledAndSound();
    EXPECT_EQ(inv::Difference(inv::DealtPosition(board()), inv::CurrentPosition(board())), "");
    EXPECT_FALSE(board().IsBoardLocked());
    EXPECT_FALSE(DimLayerBlocks());
    EXPECT_EQ(host::Time::timeScale(), 1);
    EXPECT_FALSE(Autocomplete::instance->IsOfferShown());
    EXPECT_EQ(SaveManager::instance->saveList.size(), 0u);
  }

  host::Vec2 to_{};
};

// 1. The finger's gesture was refused while a stock turn ran; the queued tap-to-move then
// lifted the same card. The gesture must not drag or release it a second time.
void RefusedDragStaysRefused(InputDuringAnimation& t) {
  t.StartGame();
  t.EmptyBoard();
  t.Put("Tableau0", {"spades_Two"}, false);
  t.Put("Tableau0", {"hearts_Seven"});
  t.Put("Tableau1", {"spades_Eight"});
  t.Tap("Stock");
  t.Tap("hearts_Seven");  // waits for the turn
  const host::Vec2 at = t.VisiblePointOf("hearts_Seven");
  t.Press(at);
  // The finger keeps moving until the tap-to-move has lifted the card and is flying it.
  for (int frame = 0; frame < 240 && t.queue().lastRunAnimation != "ClickOnCard"; ++frame)
    t.MoveTo(at + host::Vec2{0, static_cast<float>(frame % 40)});
  t.MoveTo(t.LandingPointOf("Tableau3"));
  t.Release(t.LandingPointOf("Tableau3"));
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.Faces("Tableau1"), (std::vector<std::string>{"+spades_Eight", "+hearts_Seven"}));
  EXPECT_EQ(t.Faces("Tableau0"), (std::vector<std::string>{"+spades_Two"}));
  EXPECT_EQ(t.stats().score(), 5);
}

// 2. A tap-to-move judged against the old top of a foundation while a dropped ace still
// flies to it.
void TapWhileADroppedCardFlies(InputDuringAnimation& t) {
  t.StartGame();
  t.EmptyBoard();
  t.Put("Tableau0", {"clubs_Ace"});
  t.Put("Tableau1", {"hearts_Ace"});
  t.Drag("clubs_Ace", "Foundation0");
  t.Tap("hearts_Ace");
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.Ids("Foundation0"), (std::vector<std::string>{"clubs_Ace"}));
  EXPECT_EQ(t.Ids("Foundation1"), (std::vector<std::string>{"hearts_Ace"}));
}

// 2. A second card sent to a tableau whose legally dropped card is still in the air: by a
// tap, or by a drop in the last tenth of that flight, once the pile's own lock has ended.
void SecondTwoWhileADroppedTwoFlies(InputDuringAnimation& t, bool dropInTheLastTenth) {
  t.StartGame();
  t.EmptyBoard();
  t.Put("Tableau0", {"hearts_Three"});
  t.Put("Tableau1", {"spades_Two"});
  t.Put("Tableau2", {"clubs_Two"});
  t.Drag("spades_Two", "Tableau0");
  if (!dropInTheLastTenth) {
    t.Tap("clubs_Two");
  } else {
    t.PressAndMove("clubs_Two", "Tableau0", 4);
    auto* zone = t.Node("Tableau0")->GetComponent<host::FadeGroup>();
    // At 120 frames a second a frame falls between the end of the lock and the landing; at
    // 60 the two come in the same frame.
    for (int frame = 0; frame < 60 && !zone->blocksPointer; ++frame) t.MoveTo(t.to_);
    // Over the uncovered part of the three: the flying two covers its landing point.
    const host::Vec2 three = t.VisiblePointOf("hearts_Three");
    t.MoveTo(three);
    t.Release(three);
  }
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.Ids("Tableau0"), (std::vector<std::string>{"hearts_Three", "spades_Two"}));
  EXPECT_EQ(t.Ids("Tableau2"), (std::vector<std::string>{"clubs_Two"}));
  EXPECT_EQ(t.stats().moves(), 1);
}

// 2. A drop during the shake of a card that carries its pile's top card: judged against the
// shaking card, a red three would land between the four and the three it carries.
void DropDuringAShake(InputDuringAnimation& t) {
  t.StartGame();
  t.EmptyBoard();
  t.Put("Tableau0", {"spades_Four", "hearts_Three"});
  t.Put("Tableau1", {"diamonds_Three"});
  t.Tap("spades_Four");  // nowhere to go: it shakes, carrying the three
  ASSERT_TRUE(t.CardNamed("spades_Four")->isShaking);
  t.PressAndMove("diamonds_Three", "Tableau0", 3);
  t.ReleaseHere();
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.Ids("Tableau0"), (std::vector<std::string>{"spades_Four", "hearts_Three"}));
  EXPECT_EQ(t.Ids("Tableau1"), (std::vector<std::string>{"diamonds_Three"}));
}

// 3. A drag on the middle card of a flying run: it took the card above it along and kept
// it as its own child for the rest of the game.
void DragOnACarriedCard(InputDuringAnimation& t) {
  t.StartGame();
  t.EmptyBoard();
  t.Put("Tableau0", {"spades_Eight", "hearts_Seven", "clubs_Six"});
  t.Put("Tableau1", {"diamonds_Nine"});
  t.Tap("spades_Eight");  // the run flies to the nine
  t.Frames(2);
  t.PressAndMove("hearts_Seven", "Tableau4", 6);
  t.ReleaseHere();
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.Ids("Tableau1"), (std::vector<std::string>{"diamonds_Nine", "spades_Eight",
                                                         "hearts_Seven", "clubs_Six"}));
}

// 4. A card flying back to its pile ended the hint that had started meanwhile; a second
// hint then ran beside the first and scrambled the stock.
void FlyBackDuringAHint(InputDuringAnimation& t) {
  t.StartGame();
  t.EmptyBoard();
  t.Put("Tableau0", {"clubs_Ace"});
  t.Put("Tableau2", {"spades_Eight"});
  t.Put("Tableau3", {"hearts_Four"});
  const auto stock = t.Ids("Stock");
  t.Tap("clubs_Ace");
  t.Tap("HintButton");  // waits for the ace
  t.PressAndMove("hearts_Four", "Tableau5", t.FramesFor(0.6));
  t.ReleaseHere();  // over nothing: it would fly back
  t.Tap("HintButton");
  t.Wait(0.3);
  t.Tap("HintButton");
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.Ids("Stock"), stock);
  EXPECT_EQ(t.Ids("Foundation0"), (std::vector<std::string>{"clubs_Ace"}));
  EXPECT_EQ(t.Ids("Tableau3"), (std::vector<std::string>{"hearts_Four"}));
  EXPECT_FALSE(t.DimLayerBlocks());
}

// 5. The hint button in the half second before the deal and during it.
void HintBeforeAndDuringTheDeal(InputDuringAnimation& t) {
  t.Tap("PlayButton");
  t.Tap("HintButton");
  t.Wait(0.6);
  t.Tap("HintButton");
  t.Wait(0.5);
  t.Tap("HintButton");
  t.ExpectDealtBoard();
}

// 5. A new game asked for while a hint shows its move.
void NewGameDuringAHint(InputDuringAnimation& t) {
  t.StartGame();
  t.Tap("HintButton");
  t.Frames(3);
  ASSERT_TRUE(t.HintManagerRunning());
  t.board().NewGame();
  t.ExpectDealtBoard();
}

// 6. The stock between Play and the deal, and during the deal.
void StockBeforeAndDuringTheDeal(InputDuringAnimation& t) {
  t.Tap("PlayButton");
  t.Tap("Stock");
  t.Wait(0.7);
  t.Tap("Stock");
  t.Tap("UndoButton");
  t.ExpectDealtBoard();
}

// 7. Undo and hint while the autocomplete offer is shown and while autocomplete runs.
void UndoAndHintAroundAutocomplete(InputDuringAnimation& t) {
  t.StartGame();
  t.Arrange({{"Foundation0", t.Suit("clubs", 12)},
             {"Foundation1", t.Suit("diamonds", 11)},
             {"Foundation2", t.Suit("hearts", 12)},
             {"Foundation3", t.Suit("spades", 11)},
             {"Tableau0", {"clubs_King"}},
             {"Tableau1", {"diamonds_King", "spades_Queen"}},
             {"Tableau2", {"diamonds_Queen"}},
             {"Tableau3", {"hearts_King"}},
             {"Tableau6", {"spades_King"}}});
  Autocomplete::instance->canShowAgain = true;
  t.Tap("spades_Queen");
  t.Tap("UndoButton");  // waits for the move, which shows the offer
  ASSERT_TRUE(t.Settle());
  ASSERT_TRUE(Autocomplete::instance->IsOfferShown());
  t.Tap("UndoButton");
  t.Tap("HintButton");
  t.Tap("AutocompleteButton");
  for (int i = 0; i < 6; ++i) {
    t.Tap("UndoButton");
    t.Tap("HintButton");
    t.Frames(3);
  }
  for (int frame = 0; frame < 1200 && !t.board().isGameWon; ++frame) t.Frames(1);
  ASSERT_TRUE(t.board().isGameWon);
  t.ExpectSettledAndSound();
  EXPECT_EQ(host::Time::timeScale(), 0) << "the result screen holds the pause, not autocomplete";
  EXPECT_FALSE(Autocomplete::instance->IsRunning());
  EXPECT_FALSE(t.DimLayerBlocks());
}

// 8. Autocomplete paces its cards faster than they fly: a snapshot taken while the previous
// card was still in the air recorded it in its old pile with the new money. In a Vegas game
// every snapshot's money is the stake plus $5 a card on the foundations.
void AutocompleteSnapshotsAreOfASettledBoard(InputDuringAnimation& t) {
  t.stats().scoreType = ScoreType::vegas;
  t.StartGame();
  t.Arrange({{"Foundation0", t.Suit("clubs", 9)},
             {"Foundation1", t.Suit("diamonds", 9)},
             {"Foundation2", t.Suit("hearts", 9)},
             {"Foundation3", t.Suit("spades", 9)},
             {"Tableau0", {"clubs_King", "hearts_Queen", "clubs_Jack", "hearts_Ten"}},
             {"Tableau1", {"diamonds_King", "spades_Queen", "diamonds_Jack", "spades_Ten"}},
             {"Tableau2", {"hearts_King", "clubs_Queen", "hearts_Jack", "clubs_Ten"}},
             {"Tableau3", {"spades_King", "diamonds_Queen", "spades_Jack", "diamonds_Ten"}}});
  const int stakeOnBoard = t.stats().vegasScore() - 5 * 36;
  Autocomplete::instance->canShowAgain = true;
  t.board().CheckIfGameCanBeAutocomplete();
  ASSERT_TRUE(Autocomplete::instance->IsOfferShown());
  t.Tap("AutocompleteButton");
  for (int frame = 0; frame < 2400 && !t.board().isGameWon; ++frame) t.Frames(1);
  ASSERT_TRUE(t.board().isGameWon);
  auto history = SaveManager::instance->saveList;
  ASSERT_GE(history.size(), 16u);
  for (size_t i = history.size(); !history.empty(); --i) {
    const SaveState snapshot = history.back();
    history.pop_back();
    int onFoundations = 0;
    for (const auto& [card, info] : snapshot.cardsInfo)
      if (info.GetParent() && info.GetParent()->name().rfind("Foundation", 0) == 0) ++onFoundations;
    EXPECT_EQ(snapshot.vegasScore, stakeOnBoard + 5 * onFoundations) << "snapshot " << i;
  }
}

// 8. A drag started while a tap-to-move still flies: its snapshot held the flying ace in its
// old pile with the ace's points, so one undo brought back two cards and kept the points.
// Here an ace on the foundations is worth 10 and nothing else scores.
void DragDuringATapToMove(InputDuringAnimation& t) {
  t.StartGame();
  t.EmptyBoard();
  t.Put("Tableau0", {"clubs_Ace"});
  t.Put("Tableau1", {"diamonds_Nine"});
  t.Put("Tableau2", {"spades_Eight"});
  t.Tap("clubs_Ace");
  t.Drag("spades_Eight", "Tableau1");
  t.ExpectSettledAndSound();
  const int aces = static_cast<int>(t.Ids("Foundation0").size());
  EXPECT_EQ(t.stats().score(), 10 * aces);
  t.Tap("UndoButton");
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.stats().score(), 10 * static_cast<int>(t.Ids("Foundation0").size()));
  t.Tap("UndoButton");
  t.Tap("UndoButton");
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.Ids("Tableau0"), (std::vector<std::string>{"clubs_Ace"}));
  EXPECT_EQ(t.Ids("Tableau2"), (std::vector<std::string>{"spades_Eight"}));
  EXPECT_EQ(t.stats().score(), 0);
  EXPECT_EQ(t.stats().moves(), 0);
}

// 9. A won game is finished once: the undo button does nothing after the win, and the
// bonuses are paid once.
void UndoAfterAWin(InputDuringAnimation& t) {
  t.StartGame();
  t.Arrange({{"Foundation0", t.Suit("clubs", 13)},
             {"Foundation1", t.Suit("diamonds", 13)},
             {"Foundation2", t.Suit("hearts", 13)},
             {"Foundation3", t.Suit("spades", 12)},
             {"Tableau4", {"spades_King"}}});
  t.Tap("spades_King");
  t.Tap("UndoButton");  // waits for the move, which wins the game
  t.ExpectSettledAndSound();
  ASSERT_TRUE(t.board().isGameWon);
  const int score = t.stats().score();
  const size_t history = SaveManager::instance->saveList.size();
  t.Tap("UndoButton");
  t.Tap("HintButton");
  t.ExpectSettledAndSound();
  EXPECT_TRUE(t.board().isGameWon);
  EXPECT_EQ(t.Ids("Foundation3"), t.Suit("spades", 13));
  EXPECT_EQ(t.stats().score(), score);
  EXPECT_EQ(SaveManager::instance->saveList.size(), history);
  EXPECT_FALSE(t.HintManagerRunning());
}

// 10. A new game while the waste is being recycled: the next first stock turn must take a
// card from the new stock and leave the dealt tableaus alone.
void NewGameDuringARecycle(InputDuringAnimation& t) {
  t.StartGame();
  t.EmptyBoard();
  t.ParkStock();
  t.Put("Waste", {"clubs_Two", "hearts_Five", "spades_Nine"});
  t.board().NewGame();
  t.Frames(t.FramesFor(0.4));
  t.Tap("Stock");  // a recycle the reset would cut short
  t.ExpectDealtBoard();
  auto expected = inv::DealtPosition(t.board());
  t.Tap("Stock");
  t.ExpectSettledAndSound();
  const auto now = inv::CurrentPosition(t.board());
  for (int i = 0; i < 7; ++i) {
    const std::string pile = "Tableau" + std::to_string(i);
    EXPECT_EQ(now.at(pile), expected.at(pile)) << pile;
  }
  EXPECT_EQ(t.Ids("Waste").size(), 1u);
  EXPECT_EQ("-" + t.Ids("Waste").front(), expected.at("Stock").front());
}

// 10. A new game while a finger holds a dragged card: the drag's extra drop areas must go,
// or the next deal sits one step too low.
void NewGameDuringAHeldDrag(InputDuringAnimation& t) {
  t.StartGame();
  const std::string top = t.Node("Tableau3")->Children().back()->name();
  t.PressAndMove(top, "Tableau5", 4);
  t.board().NewGame();
  t.Wait(1.2);
  t.MoveTo({100, 100});
  t.ReleaseHere();
  t.ExpectDealtBoard();
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(t.Node("Tableau" + std::to_string(i))->childCount(), i + 1) << "Tableau" << i;
}

// 11. A card dropped back on the pile it came from: nothing moved, nothing counts.
void DropBackOnItsOwnPile(InputDuringAnimation& t) {
  t.StartGame();
  t.EmptyBoard();
  t.Put("Tableau0", {"spades_Eight", "hearts_Seven"});
  t.PressAndMove("hearts_Seven", "Tableau1", 4);
  t.Release(t.LandingPointOf("Tableau0"));
  t.ExpectSettledAndSound();
  EXPECT_EQ(t.Ids("Tableau0"), (std::vector<std::string>{"spades_Eight", "hearts_Seven"}));
  EXPECT_EQ(t.stats().moves(), 0);
  EXPECT_EQ(t.stats().score(), 0);
  EXPECT_EQ(SaveManager::instance->saveList.size(), 0u);
}

// 11. An ace carried from foundation to foundation and back, again and again, in Vegas.
void FoundationToFoundationNetsNothing(InputDuringAnimation& t) {
  t.stats().scoreType = ScoreType::vegas;
  t.StartGame();
  t.EmptyBoard();
  t.Put("Foundation0", {"hearts_Ace"});
  const int vegas = t.stats().vegasScore(), score = t.stats().score();
  for (int i = 0; i < 3; ++i) {
    t.Drag("hearts_Ace", "Foundation2");
    t.ExpectSettledAndSound();
    t.Drag("hearts_Ace", "Foundation0");
    t.ExpectSettledAndSound();
  }
  EXPECT_EQ(t.Ids("Foundation0"), (std::vector<std::string>{"hearts_Ace"}));
  EXPECT_EQ(t.stats().vegasScore(), vegas);
  EXPECT_EQ(t.stats().score(), score);
  EXPECT_EQ(t.stats().moves(), 6);
}

TEST_P(InputDuringAnimation, LeavesALegalBoardThatSettles) {
  std::get<0>(GetParam()).run(*this);
}

const FaultCase kFaults[] = {
    {"RefusedDragStaysRefused", RefusedDragStaysRefused},
    {"TapWhileADroppedCardFlies", TapWhileADroppedCardFlies},
    {"TapWhileADroppedTwoFlies", [](auto& t) { SecondTwoWhileADroppedTwoFlies(t, false); }},
    {"DropInTheLastTenthOfAFlight", [](auto& t) { SecondTwoWhileADroppedTwoFlies(t, true); }},
    {"DropDuringAShake", DropDuringAShake},
    {"DragOnACarriedCard", DragOnACarriedCard},
    {"FlyBackDuringAHint", FlyBackDuringAHint},
    {"HintBeforeAndDuringTheDeal", HintBeforeAndDuringTheDeal},
    {"NewGameDuringAHint", NewGameDuringAHint},
    {"StockBeforeAndDuringTheDeal", StockBeforeAndDuringTheDeal},
    {"UndoAndHintAroundAutocomplete", UndoAndHintAroundAutocomplete},
    {"AutocompleteSnapshotsAreOfASettledBoard", AutocompleteSnapshotsAreOfASettledBoard},
    {"DragDuringATapToMove", DragDuringATapToMove},
    {"UndoAfterAWin", UndoAfterAWin},
    {"NewGameDuringARecycle", NewGameDuringARecycle},
    {"NewGameDuringAHeldDrag", NewGameDuringAHeldDrag},
    {"DropBackOnItsOwnPile", DropBackOnItsOwnPile},
    {"FoundationToFoundationNetsNothing", FoundationToFoundationNetsNothing},
};

INSTANTIATE_TEST_SUITE_P(Faults, InputDuringAnimation,
                         ::testing::Combine(::testing::ValuesIn(kFaults),
                                            ::testing::Values(1.0 / 60, 1.0 / 120)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) < 1.0 / 100 ? "At120" : "At60");
                         });

}  // namespace
