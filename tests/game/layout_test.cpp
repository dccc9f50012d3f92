// The portrait layout: scale, stacking step, and room for the longest tableau.

#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/fade_group.h"
#include "interaction/card.h"
#include "ui/behaviour_settings.h"

namespace {

using LayoutTest = GameTest;

TEST_F(LayoutTest, ThePhoneCanvasScalesLayoutUnitsToPixels) {
  EXPECT_FLOAT_EQ(BehaviourSettings::instance->GetScaleFactor(), 1.35f);
  EXPECT_FLOAT_EQ(BehaviourSettings::CalculateCardsOffset(150), 54);
}

TEST_F(LayoutTest, TheLongestTableauFitsAboveTheBottomMenu) {
  StartGame();
  EmptyBoard();
  Put("Tableau6",
      {"clubs_Two", "clubs_Three", "clubs_Four", "clubs_Five", "clubs_Six", "clubs_Seven"}, false);
  Put("Tableau6", {"spades_King", "hearts_Queen", "spades_Jack", "hearts_Ten", "spades_Nine",
                   "hearts_Eight", "spades_Seven", "hearts_Six", "spades_Five", "hearts_Four",
                   "spades_Three", "hearts_Two", "spades_Ace"});
  Frames(2);
  const host::WorldRect last = Node("spades_Ace")->worldRect();
  const host::WorldRect menu = Node("rectBottomMenu")->worldRect();
  EXPECT_GT(last.min.y, menu.max.y + 100);  // the menu slid up, and room to spare
  EXPECT_GT(last.min.y, 0);
  // Foundations, waste and stock stand on the top row, left to right.
  const float y = Node("Foundation0")->position().y;
  float x = -1;
  for (const char* pile :
       {"Foundation0", "Foundation1", "Foundation2", "Foundation3", "Waste", "Stock"}) {
    EXPECT_FLOAT_EQ(Node(pile)->position().y, y) << pile;
    EXPECT_GT(Node(pile)->position().x, x) << pile;
    x = Node(pile)->position().x;
  }
  EXPECT_GT(y, Node("Tableau0")->worldRect().max.y);
}

TEST_F(LayoutTest, MovingCardsAreDrawnAboveThePilesAndPanelsAboveThem) {
  const auto order = [&](const std::string& name) {
    int index = 0, found = -1;
    Node("Canvas")->Walk([&](const host::Node& n) {
      if (n.name() == name) found = index;
      ++index;
      return true;
    });
    return found;
  };
  EXPECT_LT(order("Background"), order("Tableau0"));
  EXPECT_LT(order("Stock"), order("UndoHolder"));
  EXPECT_LT(order("Tableau6"), order("UndoHolder"));
  EXPECT_LT(order("UndoHolder"), order("StartPanel"));
}

}  // namespace
