// Turning stock cards onto the waste, the waste's fan, and recycling within the budget.

#include "board/stock.h"
#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "board/waste.h"
#include "game_fixture.h"
#include "host/pointer_events.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"

namespace {

class StockTest : public GameTest {
 public:
  void Start(bool draw3, ScoreType scoring) {
    stats().isDraw3 = draw3;
    stats().scoreType = scoring;
    StartGame();
  }
  // A tap on the stock and the time its turn takes.
  void TurnStock() {
    Tap("Stock");
    Wait(0.4);
  }
  // Leaves exactly these cards in the stock (child 0 first) and the rest on a tableau.
  void StockOf(const std::vector<std::string>& cards) {
    EmptyBoard();
    std::vector<std::string> rest;
    for (host::Node* n : board().cardsPool)
      if (std::find(cards.begin(), cards.end(), n->name()) == cards.end())
        rest.push_back(n->name());
    Put("Tableau0", rest, false);
    for (const std::string& name : cards) Node(name)->SetAsLastSibling();
  }
};

TEST_F(StockTest, DrawOneTurnsTheNextCardFaceUpOntoTheWaste) {
  Start(false, ScoreType::normal);
  for (int tap = 1; tap <= 3; ++tap) {
    const std::string next = Ids("Stock").front();
    const size_t left = Ids("Stock").size();
    TurnStock();
    EXPECT_EQ(Faces("Waste").back(), "+" + next);
    EXPECT_EQ(Ids("Waste").size(), static_cast<size_t>(tap));
    EXPECT_EQ(Ids("Stock").size(), left - 1);
    EXPECT_EQ(stats().moves(), tap);
  }
  EXPECT_EQ(queue().animationStatus, AnimationStatus::none);
  EXPECT_FALSE(stock().stockState());
  EXPECT_TRUE(Node("ResetStock")->activeSelf());
}

TEST_F(StockTest, ATurnHoldsTheQueueUntilEveryFlightFlipAndRefreshHasEnded) {
  Start(true, ScoreType::normal);
  Tap("Stock");
  // One waste refresh plus a flip and a flight per card.
  EXPECT_FLOAT_EQ(stock().noOfAnimations, 7);
  EXPECT_TRUE(queue().IsBusy());
  EXPECT_EQ(queue().lastRunAnimation, "GetCard");
  Wait(0.4);
  EXPECT_FALSE(queue().IsBusy());
  EXPECT_EQ(queue().lastRunAnimation, "");
}

TEST_F(StockTest, DrawThreeTakesWhatIsLeftWithTheLastOneOnTop) {
  Start(true, ScoreType::normal);
  StockOf({"hearts_Two", "clubs_Nine"});
  TurnStock();
  EXPECT_EQ(Faces("Waste"), (std::vector<std::string>{"+hearts_Two", "+clubs_Nine"}));
  EXPECT_TRUE(Ids("Stock").empty());
}

TEST_F(StockTest, TheWasteFansItsTopCardsAndOnlyTheTopTakesThePointer) {
  Start(false, ScoreType::normal);
  for (int i = 0; i < 5; ++i) TurnStock();
  const auto cards = Node("Waste")->Children();
  ASSERT_EQ(cards.size(), 5u);
  const float expected[] = {-84, -84, -84, -42, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(cards[i]->localPosition().x, expected[i]) << i;
    EXPECT_EQ(host::EventSystem::IsHittable(cards[i]), i == 4) << i;
  }
}

TEST_F(StockTest, RecyclingKeepsTheOrderOfThePass) {
  Start(false, ScoreType::normal);
  const std::vector<std::string> ten{"hearts_Two",  "clubs_Nine",  "spades_Ace", "diamonds_Six",
                                     "hearts_King", "clubs_Three", "spades_Ten", "diamonds_Jack",
                                     "hearts_Four", "clubs_Queen"};
  StockOf(ten);
  for (size_t i = 0; i < ten.size(); ++i) TurnStock();
  ASSERT_EQ(Ids("Waste"), ten);
  const int moves = stats().moves();
  TurnStock();  // the empty stock: the waste goes back
  EXPECT_EQ(Ids("Stock"), ten);
  for (const std::string& face : Faces("Stock")) EXPECT_EQ(face[0], '-') << face;
  EXPECT_TRUE(Ids("Waste").empty());
  EXPECT_EQ(stats().moves(), moves);
  for (host::Node* n : Node("Stock")->Children()) EXPECT_EQ(n->localPosition(), (host::Vec3{}));
  TurnStock();
  EXPECT_EQ(Ids("Waste"), (std::vector<std::string>{"hearts_Two"}));
}

TEST_F(StockTest, StandardScoringNeverRunsOutOfRecycles) {
  Start(false, ScoreType::normal);
  StockOf({"hearts_Two"});
  for (int pass = 0; pass < 4; ++pass) {
    TurnStock();
    ASSERT_EQ(Ids("Waste"), (std::vector<std::string>{"hearts_Two"})) << pass;
    TurnStock();
    ASSERT_EQ(Ids("Stock"), (std::vector<std::string>{"hearts_Two"})) << pass;
    EXPECT_TRUE(Node("ResetStock")->activeSelf());
  }
}

TEST_F(StockTest, VegasDrawOneAllowsOnePassOnly) {
  Start(false, ScoreType::vegas);
  StockOf({"hearts_Two", "clubs_Nine"});
  EXPECT_EQ(stock().stockLimit, 1);
  TurnStock();
  TurnStock();
  EXPECT_FALSE(Node("ResetStock")->activeSelf());
  const int moves = stats().moves();
  TurnStock();
  EXPECT_EQ(Ids("Waste"), (std::vector<std::string>{"hearts_Two", "clubs_Nine"}));
  EXPECT_TRUE(Ids("Stock").empty());
  EXPECT_EQ(stats().moves(), moves);
  EXPECT_EQ(stock().stockLimit, 0);
  EXPECT_FALSE(Node("ResetStock")->activeSelf());
  EXPECT_FALSE(queue().IsBusy());
}

TEST_F(StockTest, VegasDrawThreeAllowsTwoRecycles) {
  Start(true, ScoreType::vegas);
  StockOf({"hearts_Two"});
  EXPECT_EQ(stock().stockLimit, 3);
  for (int recycle = 1; recycle <= 2; ++recycle) {
    TurnStock();
    EXPECT_TRUE(Ids("Stock").empty());
    EXPECT_TRUE(Node("ResetStock")->activeSelf()) << recycle;
    TurnStock();
    EXPECT_EQ(Ids("Stock"), (std::vector<std::string>{"hearts_Two"})) << recycle;
  }
  // Only the refused tap is left: the sign no longer shows.
  EXPECT_EQ(stock().stockLimit, 1);
  TurnStock();
  EXPECT_FALSE(Node("ResetStock")->activeSelf());
  TurnStock();  // refused
  EXPECT_TRUE(Ids("Stock").empty());
  EXPECT_EQ(Ids("Waste"), (std::vector<std::string>{"hearts_Two"}));
  EXPECT_EQ(stock().stockLimit, 0);
}

TEST_F(StockTest, AnEmptyStockWithAnEmptyWasteChangesNothing) {
  Start(false, ScoreType::normal);
  StockOf({});
  const int moves = stats().moves();
  TurnStock();
  EXPECT_EQ(stats().moves(), moves);
  EXPECT_FALSE(queue().IsBusy());
  EXPECT_FALSE(Node("ResetStock")->activeSelf());
}

TEST_F(StockTest, LandingsWithinOneFixedStepRefreshTheWasteOnce) {
  Start(false, ScoreType::normal);
  StockOf({});
  int refreshes = 0;
  waste().RegisterOnRefreshWasteAction([&] { ++refreshes; });
  for (const char* name : {"hearts_Two", "clubs_Nine"}) {
    Card* card = CardNamed(name);
    card->node()->SetParent(Node("UndoHolder"), true);
    card->SetReturnPoint(waste().node(), {0, 0, 0});
    card->MoveCard(0.25f);
  }
  Wait(0.5);
  EXPECT_EQ(Ids("Waste"), (std::vector<std::string>{"hearts_Two", "clubs_Nine"}));
  EXPECT_EQ(refreshes, 1);
}

}  // namespace

namespace {

// The design let the drag start and the turn stall; the drag is now refused at its start
// and stays refused when the turn ends under the finger.
TEST_F(StockTest, ADragStartedWhileAStockTurnWaitsIsRefusedAndTheTurnEnds) {
  Start(false, ScoreType::normal);
  EmptyBoard();
  Put("Tableau0", {"clubs_Two"}, false);
  Put("Tableau0", {"hearts_Seven"});
  Put("Tableau1", {"spades_Eight"});
  Put("Waste", {"clubs_Ace"});
  // A move that turns a card up keeps the queue busy for the flip: the stock tap waits.
  Drag("hearts_Seven", "Tableau1");
  Tap("Stock");
  ASSERT_EQ(queue().actionQueue.size(), 1u);
  // Meanwhile the waste's top card is dragged; the turn starts during that drag.
  const host::Vec2 from = VisiblePointOf("clubs_Ace");
  const host::Vec2 to = LandingPointOf("Foundation0");
  Press(from);
  for (int step = 1; step <= 24; ++step) MoveTo(from + (to - from) * (step / 24.0f));
  ASSERT_EQ(queue().lastRunAnimation, "GetCard");
  Release(to);
  Wait(1);
  EXPECT_EQ(Ids("Foundation0"), (std::vector<std::string>{}));
  EXPECT_EQ(Ids("Waste").size(), 2u);
  EXPECT_EQ(Ids("Waste").front(), "clubs_Ace");
  EXPECT_FALSE(queue().IsBusy());
  EXPECT_EQ(queue().lastRunAnimation, "");
  TurnStock();
  EXPECT_EQ(Ids("Waste").size(), 3u);
  EXPECT_FALSE(queue().IsBusy());
}

TEST_F(StockTest, ARefreshOfTheWasteAfterATurnEndsNothingElse) {
  Start(false, ScoreType::normal);
  TurnStock();
  TurnStock();
  // A waste card leaves by a tap that only shakes it, queued behind a held operation.
  queue().SetAnimationStatus(AnimationStatus::inProgress);
  queue().lastRunAnimation = "Held";
  waste().RefreshChildren();
  Wait(0.3);
  EXPECT_EQ(queue().lastRunAnimation, "Held");
  EXPECT_TRUE(queue().IsBusy());
}

}  // namespace
