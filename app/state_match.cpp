// The state line's keys of the game in progress: its counters and labels, the win, the
// modes, and the length of the undo history.

#include <string>

#include "app/state_sections.h"
#include "board/board_manager.h"
#include "host/text_label.h"
#include "scoring/match_statistics.h"
#include "undo/save_manager.h"

namespace app {

namespace {

std::string TextOf(const host::TextLabel* label) {
  return label ? label->text : std::string();
}

void FillMatchState(StateJson& state) {
  const MatchStatistics* stats = MatchStatistics::instance;
  if (!stats) return;
  state["score"] = stats->score();
  state["vegasScore"] = stats->vegasScore();
  state["moves"] = stats->moves();
  state["scoreText"] = TextOf(stats->scoreText);
  state["movesText"] = TextOf(stats->movesText);
  state["timeText"] = TextOf(stats->timeText);
  state["gameStart"] = stats->GameStart;
  if (const BoardManager* board = BoardManager::instance) state["isGameWon"] = board->isGameWon;
  state["isDraw3"] = stats->isDraw3;
  state["scoreType"] = std::string(EnumName(stats->scoreType));
}

void FillUndoState(StateJson& state) {
  const SaveManager* manager = SaveManager::instance;
  if (!manager) return;
  state["undo"] = manager->saveList.size();
  state["undoBytes"] = manager->saveList.ByteSize();
}

const bool registered = RegisterStateSection(StateRank::kScore, FillMatchState) &&
                        RegisterStateSection(StateRank::kUndo, FillUndoState);

}  // namespace

}  // namespace app
