// The state line's key of the deal on the board: its number, from which it can be dealt
// again (`--deal N`).

#include "app/state_sections.h"
#include "board/board_manager.h"

namespace app {
namespace {

const bool registered = RegisterStateSection(StateRank::kScore + 50, [](StateJson& state) {
  if (const BoardManager* board = BoardManager::instance) state["dealNumber"] = board->dealNumber;
});

}  // namespace
}  // namespace app
