#pragma once
// The lifetime record of one draw mode, and its stored JSON text.

#include <cstdint>
#include <optional>
#include <string>

struct Statistics {
  // Far above any lifetime of play, and low enough that sums of the four counts of both
  // records fit an int. Every count, total and score is kept within it (scores and their
  // total also above its negative), on reading and when a game adds to it.
  static constexpr int kMaxCount = 500'000'000;
  // Some 30 000 years: an average of it still fits a whole number of seconds.
  static constexpr float kMaxSeconds = 1e12f;

  int winCount = 0;
  int loseCount = 0;
  float totalPlayTime = 0;
  float bestTime = 0;
  int bestScore = 0;
  int totalScore = 0;
  int bestMove = 0;
  int totalMove = 0;
  int bestStreak = 0;
  int currStreak = 0;
  // The deals that set the best time, score and moves, so a player can deal them again;
  // none for a best set before deals had numbers.
  std::optional<std::uint32_t> bestTimeDeal;
  std::optional<std::uint32_t> bestScoreDeal;
  std::optional<std::uint32_t> bestMoveDeal;

  void ResetStat() { *this = Statistics{}; }
  // A count or total plus an amount, held within the bounds above.
  static int Add(int field, long long amount);
  static float AddSeconds(float field, float seconds);

  // One JSON object with the fields in declaration order.
  std::string ToJson() const;
  // The record of a stored text: missing keys keep 0 and unknown keys are ignored. No record
  // when the text is not a JSON object, or a field is not a number of its type (a whole
  // number of an int, a finite number for the times) or is a negative count or time. Values
  // above the bounds above are read as the bound.
  // A deal number that is not one is dropped alone: the record it annotates stays.
  static std::optional<Statistics> FromJson(const std::string& text);

  bool operator==(const Statistics&) const = default;
};
