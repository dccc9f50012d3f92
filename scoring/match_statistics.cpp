#include "scoring/match_statistics.h"

#include "board/constants.h"

MatchStatistics* MatchStatistics::instance = nullptr;

void MatchStatistics::Awake() {
  instance = this;
  Expose("ResetState", [this] { ResetState(); });
}

void MatchStatistics::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MatchStatistics::StopTime() {
  GameStart = false;
  setScore(0);
  setMoves(0);
}

void MatchStatistics::ResetState() {
  StopTime();
  setVegasScore(-Constants::CARDS_IN_DECK);
}
