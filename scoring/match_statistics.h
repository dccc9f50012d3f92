#pragma once
// The bookkeeping of the game in progress: scores, moves, draw mode and scoring mode.
// The timer, the labels and the bonuses of a won game are not built yet; the board's
// writes land in these fields.

#include "board/enums.h"
#include "host/behaviour.h"

class MatchStatistics : public host::Behaviour {
 public:
  static MatchStatistics* instance;

  bool isDraw3 = false;
  bool GameStart = false;
  ScoreType scoreType = ScoreType::normal;

  int score() const { return _score; }
  void setScore(int value) { _score = value; }
  int vegasScore() const { return _vegasScore; }
  void setVegasScore(int value) { _vegasScore = value; }
  int moves() const { return _moves; }
  void setMoves(int value) { _moves = value; }

  int _score = 0;
  int _moves = 0;
  int _vegasScore = -52;

  void AddScore(int amount) { setScore(_score + amount); }
  // One more counted move; the first one of a game starts the timer.
  void CountMove() {
    setMoves(_moves + 1);
    if (_moves == 1) StartTime();
  }
  // Marks the game as started at its first move; the clock itself comes with the timer.
  void StartTime() { GameStart = true; }
  void StopTime();
  void ResetState();
  void FinishGame() {}
  bool IsVegasGame() const { return scoreType == ScoreType::vegas; }
  void RefreshPointsText() {}
  void RefreshMovesText() {}

 protected:
  void Awake() override;
  void OnDestroy() override;
};
