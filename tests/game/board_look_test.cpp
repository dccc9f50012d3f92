// The board's two looks a player can choose: the left-handed top row (stock and waste on the
// left, foundations on the right) and the four-colour deck. Either one switched mid-game,
// even with a card in flight, moves or repaints the piles and leaves the game as it was; both
// are stored and come back at the next start.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "board/drop_zone.h"
#include "game_fixture.h"
#include "host/image.h"
#include "host/input.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/behaviour_settings.h"
#include "undo/save_manager.h"

namespace {

using json = nlohmann::json;

const char* const kPiles[] = {
    "Stock",    "Waste",    "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Tableau0",
    "Tableau1", "Tableau2", "Tableau3",    "Tableau4",    "Tableau5",    "Tableau6"};

class BoardLookTest : public GameTest {
 public:
  // Everything of the game that a look must not touch.
  struct Game {
    std::map<std::string, std::vector<std::string>> piles;
    int score, moves;
    size_t undo;
    bool operator==(const Game&) const = default;
  };
  Game Now() {
    Game g{{}, stats().score(), stats().moves(), SaveManager::instance->saveList.size()};
    for (const char* pile : kPiles) g.piles[pile] = Faces(pile);
    return g;
  }
  void Switch(const char* button) {
    Tap("SettingsButton");
    Wait(0.4);
    Tap(button);
    Tap("CloseButton");
    Wait(0.4);
  }
  float X(const std::string& name) { return Node(name)->position().x; }
  void Key(host::Key key) {
    host::InputEvent e;
    e.type = host::InputEvent::Type::KeyDown;
    e.key = key;
    engine_->PushInput(e);
    Frames(1);
  }
  const std::string& SpriteOf(const std::string& card) {
    return Node(card)->GetComponent<host::Image>()->sprite->path;
  }
};

TEST_F(BoardLookTest, LeftHandedMirrorsTheTopRowMidGameAndMidFlightAndIsKept) {
  StartGame();
  EXPECT_LT(X("Foundation0"), X("Foundation3"));
  EXPECT_LT(X("Foundation3"), X("Waste"));
  EXPECT_LT(X("Waste"), X("Stock"));
  Tap("Stock");
  Wait(0.6);
  Tap("Stock");
  Frames(3);  // the second card is on its way to the waste
  ASSERT_EQ(Ids("UndoHolder").size(), 1u);
  Game expected = Now();
  expected.piles["Waste"].push_back("+" + Ids("UndoHolder")[0]);
  Switch("LeftHandedButton");
  Wait(0.6);
  EXPECT_EQ(Now(), expected);
  EXPECT_EQ(json::parse(PrefsOnDisk())["LeftHanded"], 1);
  // The top row is the mirror image: stock over the first column, foundations on the right.
  EXPECT_FLOAT_EQ(X("Stock"), X("Tableau0"));
  EXPECT_FLOAT_EQ(X("Waste"), X("Tableau1"));
  EXPECT_FLOAT_EQ(X("Foundation0"), X("Tableau6"));
  EXPECT_FLOAT_EQ(X("Foundation3"), X("Tableau3"));
  EXPECT_FLOAT_EQ(X("ResetStock"), X("Stock"));
  // The waste fans away from the stock; the card that was in flight lies on top of it.
  const std::vector<std::string> waste = Ids("Waste");
  ASSERT_EQ(waste.size(), 2u);
  EXPECT_FLOAT_EQ(X(waste[1]), X("Waste"));
  EXPECT_NEAR(X(waste[0]), X("Waste") + 42 * ScaleFactor(), 0.01f);
  // Undo plays on in the new places.
  Tap("UndoButton");
  Wait(0.6);
  EXPECT_EQ(Ids("Waste"), std::vector<std::string>{waste[0]});
  EXPECT_FLOAT_EQ(X(waste[0]), X("Waste"));

  // Switched back with the waste at rest: its cards turn to the other side at once.
  Tap("Stock");
  Wait(0.6);
  const std::vector<std::string> resting = Ids("Waste");
  ASSERT_EQ(resting.size(), 2u);
  Switch("LeftHandedButton");
  EXPECT_FLOAT_EQ(X("Stock"), X("Tableau6"));
  EXPECT_NEAR(X(resting[0]), X("Waste") - 42 * ScaleFactor(), 0.01f);
  EXPECT_EQ(json::parse(PrefsOnDisk())["LeftHanded"], 0);

  Switch("LeftHandedButton");
  RestartEngine();
  EXPECT_FLOAT_EQ(X("Stock"), X("Tableau0"));
}

// The keyboard walks the row as it is drawn: up from the first column is the stock for a
// left-handed player, the first foundation otherwise.
TEST_F(BoardLookTest, TheKeyboardFollowsTheMirroredRow) {
  for (const bool leftHanded : {false, true}) {
    seedPrefs_ = leftHanded ? R"({"LeftHanded": 1})" : "";
    StartEngine(1);
    StartGame();
    Key(host::Key::Up);
    Key(host::Key::Space);
    Wait(0.6);
    EXPECT_EQ(Ids("Waste").size(), leftHanded ? 1u : 0u) << "left-handed " << leftHanded;
  }
}

TEST_F(BoardLookTest, TheFourColourDeckRepaintsClubsAndDiamondsOnlyAndTheRulesStayRedAndBlack) {
  StartGame();
  EmptyBoard();
  Put("Tableau1", {"clubs_Eight"});
  Put("Tableau2", {"diamonds_Seven"});
  Put("Tableau3", {"hearts_Six", "spades_Five"});
  Put("Tableau4", {"clubs_Two"}, false);
  Frames(2);
  const Game before = Now();
  Switch("FourColourButton");
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(json::parse(PrefsOnDisk())["FourColour"], 1);
  EXPECT_EQ(SpriteOf("clubs_Eight"), "Cards/fourcolour/clubs/clubs_Eight");
  EXPECT_EQ(SpriteOf("diamonds_Seven"), "Cards/fourcolour/diamonds/diamonds_Seven");
  EXPECT_EQ(SpriteOf("hearts_Six"), "Cards/hearts/hearts_Six");
  EXPECT_EQ(SpriteOf("spades_Five"), "Cards/spades/spades_Five");
  EXPECT_EQ(SpriteOf("clubs_Two"), Card::kBackSpritePath) << "a face-down card shows its back";
  // A blue seven still goes on a green eight: red on black.
  Drag("diamonds_Seven", "Tableau1");
  Wait(0.4);
  EXPECT_EQ(Ids("Tableau1"), (std::vector<std::string>{"clubs_Eight", "diamonds_Seven"}));

  RestartEngine();
  StartGame();
  for (Card* card : {CardNamed("clubs_Ace"), CardNamed("diamonds_King")}) {
    EXPECT_TRUE(card->cardFrontSprite->path.starts_with(Card::kFourColourFolder))
        << card->node()->name();
  }
}

}  // namespace
