// Lifting, carrying, flying back, turning up and shaking cards, through pushed pointer input.

#include <cmath>

#include "animation/animation_queue_controller.h"
#include "animation/application_pause_watcher.h"
#include "board/board_manager.h"
#include "board/stock.h"
#include "game_fixture.h"
#include "host/engine.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"

namespace {

using DraggingTest = GameTest;

TEST_F(DraggingTest, ARunMovesWithTheCardLyingOnIt) {
  StartGame();
  EmptyBoard();
  Put("Tableau0", {"spades_Two"}, false);
  Put("Tableau0", {"hearts_Nine", "clubs_Eight", "hearts_Seven", "spades_Six", "diamonds_Five"});
  Put("Tableau1", {"spades_Eight"});
  const host::Vec2 from = VisiblePointOf("hearts_Seven");
  const host::Vec2 to = LandingPointOf("Tableau1");
  Press(from);
  for (int step = 1; step <= 4; ++step) MoveTo(from + (to - from) * (step / 8.0f));

  // Lifted above every pile, carrying the two cards that lay on it one stacking step apart.
  host::Node* seven = Node("hearts_Seven");
  EXPECT_EQ(seven->parent(), Node("UndoHolder"));
  ASSERT_EQ(seven->childCount(), 2);
  EXPECT_EQ(seven->GetChild(0)->name(), "spades_Six");
  EXPECT_EQ(seven->GetChild(1)->name(), "diamonds_Five");
  EXPECT_FLOAT_EQ(seven->GetChild(0)->localPosition().y, -44);
  EXPECT_FLOAT_EQ(seven->GetChild(1)->localPosition().y, -88);

  for (int step = 5; step <= 8; ++step) MoveTo(from + (to - from) * (step / 8.0f));
  Release(to);
  Wait(0.35);
  EXPECT_EQ(Ids("Tableau1"), (std::vector<std::string>{"spades_Eight", "hearts_Seven", "spades_Six",
                                                       "diamonds_Five"}));
  EXPECT_EQ(Faces("Tableau0"),
            (std::vector<std::string>{"-spades_Two", "+hearts_Nine", "+clubs_Eight"}));
  EXPECT_EQ(CardNamed("hearts_Seven")->lastGoodParametres.lastCardAbove, CardNamed("clubs_Eight"));
  EXPECT_EQ(stats().moves(), 1);
  // The landed run lies on the pile's stacking steps.
  const auto cards = Node("Tableau1")->Children();
  for (size_t i = 1; i < cards.size(); ++i)
    EXPECT_NEAR(cards[i - 1]->position().y - cards[i]->position().y, 44 * 1.35f, 0.01f);
}

TEST_F(DraggingTest, AnIllegalReleaseFliesBackInAQuarterSecondWithNothingChanged) {
  StartGame();
  EmptyBoard();
  Put("Tableau1", {"hearts_Seven"});
  Put("Tableau2", {"diamonds_Eight"});
  const host::Vec3 home = Node("hearts_Seven")->position();
  Drag("hearts_Seven", "Tableau2");
  EXPECT_EQ(Node("hearts_Seven")->parent(), Node("UndoHolder"));
  EXPECT_EQ(queue().cardsInMove, 1);
  Wait(0.2);
  EXPECT_EQ(Node("hearts_Seven")->parent(), Node("UndoHolder"));
  Wait(0.1);
  EXPECT_EQ(Ids("Tableau1"), (std::vector<std::string>{"hearts_Seven"}));
  EXPECT_EQ(Ids("Tableau2"), (std::vector<std::string>{"diamonds_Eight"}));
  EXPECT_NEAR((Node("hearts_Seven")->position() - home).Length(), 0, 0.01f);
  EXPECT_EQ(Node("hearts_Seven")->localScale(), (host::Vec3{1, 1, 1}));
  EXPECT_EQ(stats().score(), 0);
  EXPECT_EQ(stats().moves(), 0);
  EXPECT_EQ(queue().cardsInMove, 0);
  EXPECT_TRUE(CardNamed("hearts_Seven")->canvasGroup->blocksPointer);
}

TEST_F(DraggingTest, ACardLeftFaceDownOnTopTurnsUpInTwoHalfTurns) {
  StartGame();
  EmptyBoard();
  Put("Tableau0", {"spades_Two"}, false);
  Put("Tableau0", {"hearts_Seven"});
  Put("Tableau1", {"spades_Eight"});
  Card* two = CardNamed("spades_Two");
  Drag("hearts_Seven", "Tableau1");
  // Turning up is worth 5; the flight and the flip hold the queue until both have ended.
  EXPECT_EQ(stats().score(), 5);
  EXPECT_EQ(queue().cardsInMove, 2);
  Wait(0.1);
  EXPECT_TRUE(two->isReversed());
  EXPECT_GT(std::abs(two->node()->localEulerAngles().y), 30);
  Wait(0.05);  // past the first half turn
  EXPECT_FALSE(two->isReversed());
  EXPECT_FLOAT_EQ(two->node()->localScale().x, -1);
  Wait(0.12);  // past the second
  EXPECT_EQ(two->node()->localScale(), (host::Vec3{1, 1, 1}));
  EXPECT_EQ(two->node()->localEulerAngles(), (host::Vec3{0, 0, 0}));
  EXPECT_TRUE(two->canvasGroup->blocksPointer);
  Wait(0.1);
  EXPECT_EQ(queue().cardsInMove, 0);
  EXPECT_EQ(Faces("Tableau0"), (std::vector<std::string>{"+spades_Two"}));
  EXPECT_EQ(CardNamed("hearts_Seven")->lastGoodParametres.lastCardAbove, nullptr);
}

TEST_F(DraggingTest, AMoveOffTheWasteRemembersNoCardAbove) {
  StartGame();
  EmptyBoard();
  Put("Waste", {"clubs_Two", "hearts_Seven"});
  Put("Tableau1", {"spades_Eight"});
  Drag("hearts_Seven", "Tableau1");
  Wait(0.4);
  EXPECT_EQ(Ids("Tableau1").back(), "hearts_Seven");
  EXPECT_EQ(CardNamed("hearts_Seven")->lastGoodParametres.lastCardAbove, nullptr);
  // The waste settled again: its remaining card is the top one and takes the pointer.
  EXPECT_TRUE(CardNamed("clubs_Two")->canvasGroup->blocksPointer);
  EXPECT_FLOAT_EQ(Node("clubs_Two")->localPosition().x, 0);
}

TEST_F(DraggingTest, ACardSentToTheStockLandsAsItsFirstChildFaceDown) {
  StartGame();
  Card* top = Node("Tableau6")->Children().back()->GetComponent<Card>();
  top->node()->SetParent(Node("UndoHolder"), true);
  top->SetReturnPoint(stock().node(), {0, 0, 0});
  top->MoveCard(0.25f);
  Wait(0.3);
  EXPECT_EQ(stock().node()->GetChild(0), top->node());
  EXPECT_TRUE(top->isReversed());
  EXPECT_FALSE(top->canvasGroup->blocksPointer);
}

TEST_F(DraggingTest, AFlightToAnotherNodeLandsInTheReturnPile) {
  StartGame();
  EmptyBoard();
  Put("Tableau0", {"hearts_Seven"});
  Card* seven = CardNamed("hearts_Seven");
  seven->node()->SetParent(Node("UndoHolder"), true);
  seven->SetReturnPoint(Node("Tableau3"), {0, -39, 0});
  seven->MoveCard(0.5f, Node("Tableau5"));
  Frames(29);  // the last frame of the 0.5 s flight still to come
  EXPECT_NEAR(
      (seven->node()->position() - (Node("Tableau5")->position() + host::Vec3{0, -39, 0})).Length(),
      0, 3);
  EXPECT_EQ(seven->node()->parent(), Node("UndoHolder"));
  Wait(0.1);
  EXPECT_EQ(Ids("Tableau3"), (std::vector<std::string>{"hearts_Seven"}));
}

TEST_F(DraggingTest, GoingToTheBackgroundEndsADragAndTheCardFliesBack) {
  StartGame();
  EmptyBoard();
  Put("Tableau1", {"hearts_Seven"});
  Put("Tableau0", {"spades_Eight"});
  const host::Vec2 from = VisiblePointOf("hearts_Seven");
  Press(from);
  for (int i = 1; i <= 4; ++i) MoveTo(from + host::Vec2{-20.0f * i, 0});
  ASSERT_TRUE(CardNamed("hearts_Seven")->isOnDrag);
  host::InputEvent pause;
  pause.type = host::InputEvent::Type::Pause;
  engine_->PushInput(pause);
  Frames(1);
  EXPECT_FALSE(CardNamed("hearts_Seven")->isOnDrag);
  Wait(0.35);
  EXPECT_EQ(Ids("Tableau1"), (std::vector<std::string>{"hearts_Seven"}));
  EXPECT_EQ(stats().moves(), 0);
}

TEST_F(DraggingTest, ATapWithNowhereToGoShakesTheCardAndItsRun) {
  StartGame();
  EmptyBoard();
  Put("Tableau2", {"hearts_Nine", "clubs_Eight"});
  const host::Vec3 nine = Node("hearts_Nine")->localPosition();
  const host::Vec3 eight = Node("clubs_Eight")->localPosition();
  const host::Vec2 strip = VisiblePointOf("hearts_Nine");
  Press(strip);
  Release(strip);
  Card* card = CardNamed("hearts_Nine");
  EXPECT_TRUE(card->isShaking);
  EXPECT_EQ(Node("clubs_Eight")->parent(), Node("hearts_Nine"));
  // A second tap cuts the first shake and starts another.
  Press(strip);
  Release(strip);
  EXPECT_TRUE(card->isShaking);
  Wait(0.2);
  EXPECT_FALSE(card->isShaking);
  EXPECT_EQ(Ids("Tableau2"), (std::vector<std::string>{"hearts_Nine", "clubs_Eight"}));
  EXPECT_EQ(Node("hearts_Nine")->localPosition(), nine);
  EXPECT_EQ(Node("clubs_Eight")->localPosition(), eight);
  EXPECT_EQ(queue().lastRunAnimation, "");
  EXPECT_EQ(stats().moves(), 0);
}

TEST_F(DraggingTest, ATapOnACardLyingOnAShakingCardEndsThatShake) {
  StartGame();
  EmptyBoard();
  Put("Tableau2", {"hearts_Nine", "clubs_Eight"});
  const host::Vec2 strip = VisiblePointOf("hearts_Nine");
  const host::Vec2 top = VisiblePointOf("clubs_Eight");
  Press(strip);
  Release(strip);
  ASSERT_TRUE(CardNamed("hearts_Nine")->isShaking);
  Press(top);
  Release(top);
  EXPECT_FALSE(CardNamed("hearts_Nine")->isShaking);
  EXPECT_TRUE(CardNamed("clubs_Eight")->isShaking);
  EXPECT_EQ(Node("clubs_Eight")->parent(), Node("Tableau2"));
  Wait(0.2);
  EXPECT_EQ(Ids("Tableau2"), (std::vector<std::string>{"hearts_Nine", "clubs_Eight"}));
}

}  // namespace

namespace {

TEST_F(DraggingTest, ANewGameDuringADragLeavesTheNewDealAlone) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    StartEngine(seed);
    StartGame();
    const std::string top = Node("Tableau6")->Children().back()->name();
    const host::Vec2 from = VisiblePointOf(top);
    Press(from);
    MoveTo(from + host::Vec2{0, 30});
    ASSERT_EQ(Node(top)->parent(), Node("UndoHolder"));
    board().NewGame();
    for (int i = 0; i < 40; ++i) MoveTo(from + host::Vec2{0, 30.0f + i});
    Release(from + host::Vec2{0, 80});
    Wait(kDealTime);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(Ids("Tableau" + std::to_string(k)).size(), static_cast<size_t>(k + 1)) << k;
    EXPECT_EQ(Ids("Stock").size(), 24u);
    EXPECT_TRUE(Ids("UndoHolder").empty());
  }
}

}  // namespace
