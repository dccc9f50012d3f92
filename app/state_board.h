#pragma once
// The board's keys of the driver's `state` line: piles, moving, boardLocked, queue, the
// stock's values and the active panels.

#include "app/state_sections.h"

namespace app {

void FillPilesState(StateJson& state);
void FillBoardLockState(StateJson& state);
void FillQueueState(StateJson& state);
void FillStockState(StateJson& state);
void FillActivePanelsState(StateJson& state);

}  // namespace app
