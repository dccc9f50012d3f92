// One long frame (a stalled machine) at any moment of an undo: the cards must come back as
// they were and the board must go on taking input.

#include <string>
#include <vector>

#include "animation/animation_queue_controller.h"
#include "game_fixture.h"
#include "undo/save_manager.h"

namespace {

using Cards = std::vector<std::string>;

struct Hitch {
  int framesBefore;  // smooth frames between the undo tap and the long frame
  double seconds;
};

void PrintTo(const Hitch& h, std::ostream* os) {
  *os << h.seconds << " s after " << h.framesBefore << " frames";
}

class LongFrameTest : public GameTest, public ::testing::WithParamInterface<Hitch> {
 public:
  // Taps undo, runs the frames before the long one, the long one, then lets the board settle.
  void UndoWithHitch() {
    Tap("UndoButton");
    Frames(GetParam().framesBefore);
    engine_->Step(GetParam().seconds);
    Wait(1.0);
  }
  bool Idle() {
    return queue().animationStatus == AnimationStatus::none && queue().cardsInMove == 0;
  }
};

TEST_P(LongFrameTest, AnUndoneStockTurnLeavesALiveStock) {
  StartGame();
  const Cards stock = Faces("Stock");
  Tap("Stock");
  Wait(1.0);
  UndoWithHitch();
  EXPECT_EQ(Faces("Stock"), stock);
  EXPECT_EQ(Faces("Waste"), Cards{});
  EXPECT_TRUE(Idle());
  Tap("Stock");
  Wait(1.0);
  EXPECT_EQ(Faces("Waste"), Cards{"+" + stock.front().substr(1)});
}

TEST_P(LongFrameTest, AnUndoneTwoCardMoveComesBackInItsOrder) {
  StartGame();
  EmptyBoard();
  Put({{"Tableau0", {"clubs_Two"}, false},
       {"Tableau0", {"spades_Nine", "hearts_Eight"}},
       {"Tableau1", {"hearts_Ten"}}});
  SaveManager::instance->RememberCardParameters();
  Drag("spades_Nine", "Tableau1");
  Wait(1.0);
  ASSERT_EQ(Faces("Tableau1"), (Cards{"+hearts_Ten", "+spades_Nine", "+hearts_Eight"}));
  ASSERT_EQ(Faces("Tableau0"), Cards{"+clubs_Two"});
  UndoWithHitch();
  EXPECT_EQ(Faces("Tableau0"), (Cards{"-clubs_Two", "+spades_Nine", "+hearts_Eight"}));
  EXPECT_EQ(Faces("Tableau1"), Cards{"+hearts_Ten"});
  EXPECT_TRUE(Idle());
}

// From the first frame of the undo to past its end, with frames from a quarter of a
// second up to a second (which the engine counts as a third).
INSTANTIATE_TEST_SUITE_P(Hitches, LongFrameTest,
                         ::testing::Values(Hitch{0, 0.25}, Hitch{0, 0.5}, Hitch{0, 1.0},
                                           Hitch{1, 0.25}, Hitch{1, 1.0}, Hitch{3, 0.25},
                                           Hitch{3, 0.5}, Hitch{7, 0.3}, Hitch{12, 1.0}));

}  // namespace
