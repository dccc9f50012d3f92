// Cards, the deck, the shuffle and the deal, through the real scene.

#include <algorithm>
#include <set>

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "board/constants.h"
#include "board/foundation.h"
#include "board/randomizer.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "game_fixture.h"
#include "host/random.h"
#include "host/resources.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/ui_manager.h"

namespace {

using Enums::CardColor;
using Enums::CardValue;

TEST(Randomizer, DrawsStayInsideTheHalfOpenRange) {
  host::EngineConfig config;
  config.prefsFolder = ::testing::TempDir();
  host::Engine engine(config);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(Randomizer::GetRandomNumber(0, 1), 0);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Randomizer::GetRandomNumber(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST(Constants, FaceUpPositionsAreTheLastCardOfEachTableau) {
  const auto& idx = Constants::availableCardsIndexes;
  ASSERT_EQ(idx.size(), 7u);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(idx[k], (k + 1) * (k + 2) / 2 - 1);
  EXPECT_EQ(idx.back(), Constants::STOCK_START_INDEX - 1);
}

using DeckTest = GameTest;

TEST_F(DeckTest, CardsCarryTheirIdentityInPoolOrder) {
  // Before the first game the stock holds the deck in creation order.
  const auto& pool = board().cardsPool;
  ASSERT_EQ(pool.size(), 52u);
  for (int i = 0; i < 52; ++i) {
    Card* card = pool[i]->GetComponent<Card>();
    EXPECT_EQ(card->cardID, i);
    EXPECT_EQ(static_cast<int>(card->cardColor), i / 13);
    EXPECT_EQ(static_cast<int>(card->cardValue), i % 13 + 1);
    EXPECT_EQ(card->isRed(), i >= 13 && i <= 38) << pool[i]->name();
    EXPECT_EQ(stock().node()->GetChild(i), pool[i]);
  }
  EXPECT_EQ(pool[0]->name(), "clubs_Ace");
  EXPECT_EQ(pool[12]->name(), "clubs_King");
  EXPECT_EQ(pool[13]->name(), "diamonds_Ace");
  EXPECT_EQ(pool[22]->name(), "diamonds_Ten");
  EXPECT_EQ(pool[37]->name(), "hearts_Queen");
  EXPECT_EQ(pool[51]->name(), "spades_King");
}

TEST_F(DeckTest, ANewCardShowsItsBackAndLetsThePointerThrough) {
  Card* queen = CardNamed("hearts_Queen");
  EXPECT_TRUE(queen->isReversed());
  EXPECT_EQ(queen->cardImage->sprite, queen->cardBackSprite);
  ASSERT_NE(queen->cardFrontSprite, nullptr);
  EXPECT_EQ(queen->cardFrontSprite->path, "Cards/hearts/hearts_Queen");
  EXPECT_EQ(queen->cardBackSprite->path, "Cards/covers/Cover4");
  EXPECT_FALSE(queen->canvasGroup->blocksPointer);
  EXPECT_EQ(queen->previousParent.get(), stock().node());
  EXPECT_TRUE(queen->listDropZoneEnter.empty());
  EXPECT_EQ(queen->size, (host::Vec2{100, 140}));
}

TEST_F(DeckTest, BuildingTheDeckAgainKeepsFiftyTwoCards) {
  board().PrepareObjectsPool();
  EXPECT_EQ(board().cardsPool.size(), 52u);
}

TEST_F(DeckTest, PilesAreOrderedByNodeName) {
  ASSERT_EQ(board().tableaus.size(), 7u);
  ASSERT_EQ(board().foundations.size(), 4u);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(board().tableaus[i]->node()->name(), "Tableau" + std::to_string(i));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(board().foundations[i]->node()->name(), "Foundation" + std::to_string(i));
  // Left to right on the screen in that order.
  for (int i = 1; i < 7; ++i)
    EXPECT_LT(board().tableaus[i - 1]->node()->position().x,
              board().tableaus[i]->node()->position().x);
}

// The deal is playable when a reachable card is an ace or fits a face-up tableau card.
bool Playable(const std::vector<host::Node*>& pool) {
  std::vector<const Card*> reachable, faceUp;
  for (int i : Constants::availableCardsIndexes) faceUp.push_back(pool[i]->GetComponent<Card>());
  reachable = faceUp;
  for (int i = 28; i < 52; ++i) reachable.push_back(pool[i]->GetComponent<Card>());
  for (const Card* c : reachable) {
    if (c->cardValue == CardValue::Ace) return true;
    for (const Card* up : faceUp)
      if (up->isRed() != c->isRed() &&
          static_cast<int>(up->cardValue) == static_cast<int>(c->cardValue) + 1)
        return true;
  }
  return false;
}

void ExpectDealtLayout(GameTest& t, const std::vector<host::Node*>& pool) {
  for (int k = 0; k < 7; ++k) {
    const std::string pile = "Tableau" + std::to_string(k);
    const auto faces = t.Faces(pile);
    ASSERT_EQ(faces.size(), static_cast<size_t>(k + 1)) << pile;
    for (int j = 0; j <= k; ++j) {
      const std::string sign = j == k ? "+" : "-";
      EXPECT_EQ(faces[j], sign + pool[k * (k + 1) / 2 + j]->name()) << pile << " row " << j;
    }
  }
  const auto stockFaces = t.Faces("Stock");
  ASSERT_EQ(stockFaces.size(), 24u);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(stockFaces[i], "-" + pool[28 + i]->name());
  EXPECT_TRUE(t.Ids("Waste").empty());
  for (int f = 0; f < 4; ++f) EXPECT_TRUE(t.Ids("Foundation" + std::to_string(f)).empty());
}

using DealTest = GameTest;

TEST_F(DealTest, EveryDealMatchesTheDealOrderAndIsPlayable) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StartEngine(seed);
    StartGame();
    const auto pool = board().cardsPool;
    ExpectDealtLayout(*this, pool);
    EXPECT_TRUE(Playable(pool));
    EXPECT_FALSE(board().IsBoardLocked());
    EXPECT_EQ(queue().animationStatus, AnimationStatus::none);
    EXPECT_FALSE(Node("StartPanel")->activeSelf());
    EXPECT_TRUE(stock().stockState());
    EXPECT_FALSE(Node("ResetStock")->activeSelf());
    // Dealt cards rest on the pile's stacking steps: (140 - 96) layout units apart.
    const auto tableau6 = Node("Tableau6")->Children();
    for (size_t j = 1; j < tableau6.size(); ++j)
      EXPECT_NEAR(tableau6[j - 1]->position().y - tableau6[j]->position().y, 44 * 1.35f, 0.01f);
  }
}

TEST_F(DealTest, NoPointerInputReachesTheBoardDuringTheDeal) {
  Tap("PlayButton");
  Wait(0.9);  // the deal has begun
  ASSERT_TRUE(board().IsBoardLocked());
  const auto stockBefore = Ids("Stock");
  Tap("Stock");
  EXPECT_EQ(queue().lastRunAnimation, "");
  Wait(kDealTime);
  EXPECT_EQ(Ids("Stock").size(), 24u);
  EXPECT_TRUE(Ids("Waste").empty());
  EXPECT_EQ(stats().moves(), 0);
}

TEST_F(DealTest, TheBoardUnlocksWhenTheLastCardHasLanded) {
  Tap("PlayButton");
  Wait(1.9);
  EXPECT_TRUE(board().IsBoardLocked());
  Wait(0.3);
  EXPECT_FALSE(board().IsBoardLocked());
}

TEST_F(DealTest, ReplayDealsTheSameLayoutAndNewGameShufflesAgain) {
  StartGame();
  const auto first = board().cardsPool;
  board().Replay();
  Wait(kDealTime);
  EXPECT_EQ(board().cardsPool, first);
  ExpectDealtLayout(*this, first);
  board().NewGame();
  Wait(kDealTime);
  EXPECT_NE(board().cardsPool, first);
  ExpectDealtLayout(*this, board().cardsPool);
}

// A probe in the reset broadcast's subtree that counts the resets.
class ResetCounter : public host::Behaviour {
 public:
  int resets = 0;

 protected:
  void Awake() override {
    Expose("ResetState", [this] { ++resets; });
  }
};

TEST_F(DealTest, TwoRequestsWithinHalfASecondResetOnce) {
  auto* counter = Node("Managers")->AddComponent<ResetCounter>();
  board().NewGame();
  Wait(0.3);
  board().NewGame();
  Wait(0.45);
  EXPECT_EQ(counter->resets, 0);
  Wait(0.1);
  EXPECT_EQ(counter->resets, 1);
  Wait(kDealTime);
  EXPECT_EQ(counter->resets, 1);
  EXPECT_EQ(UIManager::instance->playCount, 2);
  ExpectDealtLayout(*this, board().cardsPool);
}

TEST_F(DealTest, ANewRequestDuringTheDealRestartsIt) {
  StartGame();
  board().NewGame();
  Wait(0.5 + 0.6);  // the new deal is half-way
  board().NewGame();
  Wait(kDealTime);
  ExpectDealtLayout(*this, board().cardsPool);
  EXPECT_FALSE(board().IsBoardLocked());
}

}  // namespace

namespace {

// A pool order in which no reachable card is an ace or fits a face-up tableau card: twos and
// kings face up, every ace and queen face down.
std::vector<host::Node*> UnplayableOrder(GameTest& t) {
  const std::vector<std::string> faceUp{"clubs_Two",  "spades_Two",  "hearts_Two", "diamonds_Two",
                                        "clubs_King", "spades_King", "hearts_King"};
  std::vector<std::string> faceDown;
  for (const char* suit : {"clubs", "diamonds", "hearts", "spades"}) {
    faceDown.push_back(std::string(suit) + "_Ace");
    faceDown.push_back(std::string(suit) + "_Queen");
  }
  std::vector<host::Node*> rest;
  for (host::Node* n : t.board().cardsPool)
    if (std::find(faceUp.begin(), faceUp.end(), n->name()) == faceUp.end() &&
        std::find(faceDown.begin(), faceDown.end(), n->name()) == faceDown.end())
      rest.push_back(n);
  std::vector<host::Node*> pool(52, nullptr);
  for (int k = 0; k < 7; ++k) pool[Constants::availableCardsIndexes[k]] = t.Node(faceUp[k]);
  size_t down = 0, other = 0;
  for (int p = 0; p < 28; ++p) {
    if (pool[p]) continue;
    pool[p] = down < faceDown.size() ? t.Node(faceDown[down++]) : rest[other++];
  }
  for (int p = 28; p < 52; ++p) pool[p] = rest[other++];
  return pool;
}

TEST_F(DealTest, ADealWithNothingToPlayAtOnceIsRejected) {
  auto pool = UnplayableOrder(*this);
  board().cardsPool = pool;
  EXPECT_FALSE(board().CheckIfGameIsPossibleToPlay());
  // An ace in the stock, or a queen that fits a face-up king (a black one fits the
  // king of hearts), makes it playable.
  for (const char* card : {"hearts_Ace", "diamonds_Queen", "spades_Queen"}) {
    auto changed = pool;
    const auto at = std::find(changed.begin(), changed.end(), Node(card));
    std::iter_swap(at, changed.begin() + 40);
    board().cardsPool = changed;
    EXPECT_TRUE(board().CheckIfGameIsPossibleToPlay()) << card;
  }
}

}  // namespace
