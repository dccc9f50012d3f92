#pragma once
// "No more moves" that never tells a player there are none when there are. The move search
// never takes a card back from a foundation; where that is the only way on, the position is
// solved at once, within 20 000 positions (about 20 ms), and the popup opens
// only when the position is proved lost. A position proved won, or not known within the
// budget, plays on.

// Whether the board's position is proved lost within the verdict's budget.
bool PositionProvedLost();
