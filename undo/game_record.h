#pragma once
// The game in progress as one JSON object: the deal, every pile's cards with their facing,
// each card's remembered card-above, the counters and the timer, the draw and scoring
// modes, the stock's values and the undo history (its older snapshots apart, see kVersion).
// Capture reads a board at rest; Check judges a record read from disk without trusting any
// of it (every card exactly once, every pile legal, in the board and in every snapshot of
// the history); Apply lays a checked record out on the board, so that play and undo go on
// exactly as before.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace GameRecord {

inline constexpr const char* kFormat = "upturn game";
// Version 1 held the whole undo history; version 2 leaves its older snapshots to the history
// file (undo/history_file.h), whose reader puts them back in as bytes. Both are read.
inline constexpr int kVersion = 2;

// Needs the game scene's managers; the board must be at rest. `id` names the game.
nlohmann::json Capture(const std::string& id);
// Why the record cannot be played, or nothing when it can.
std::optional<std::string> Check(const nlohmann::json& record);
// Lays out a record that passed Check. The game goes on at once: the board is unlocked, and
// a started game's timer runs on from the saved time.
void Apply(const nlohmann::json& record);

}  // namespace GameRecord
