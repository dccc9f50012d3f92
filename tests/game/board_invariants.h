#pragma once
// What must hold of the board at any moment, however fast the player is: every card exactly
// once in the scene's piles or in the air, foundations one suit ascending from the ace,
// tableau face-up runs alternating and descending with no face-down card above a face-up
// one. And the position a deal lays out, read from the deal order.

#include <map>
#include <string>
#include <vector>

class BoardManager;

namespace board_invariants {

// A pile by node name: its cards bottom first (child 0 first for the stock), "+" face up.
using Position = std::map<std::string, std::vector<std::string>>;

// Every broken rule, one line each; empty when the board is sound. With inFlightAllowed the
// cards under the undo holder count as in play (they belong to a pile once they land).
std::vector<std::string> Faults(const BoardManager& board, bool inFlightAllowed);

Position CurrentPosition(const BoardManager& board);
// The position the deal makes of the board's current deal order.
Position DealtPosition(const BoardManager& board);
// Lines naming the piles in which two positions differ.
std::string Difference(const Position& expected, const Position& actual);

}  // namespace board_invariants
