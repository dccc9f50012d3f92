#pragma once
// Bookkeeping of the game in progress: standard and Vegas score, moves, the game timer,
// the draw mode and scoring mode, the bonuses of a won game, and the three HUD labels.

#include <optional>

#include "board/constants.h"
#include "board/enums.h"
#include "host/behaviour.h"
#include "host/text_label.h"

class MatchStatistics : public host::Behaviour {
 public:
  static MatchStatistics* instance;

  MatchStatistics();

  host::TextLabel* timeText = nullptr;
  host::TextLabel* movesText = nullptr;
  host::TextLabel* scoreText = nullptr;

  // Rules may add to these directly and then call RefreshPointsText or RefreshMovesText.
  int _score = 0;
  int _moves = 0;
  int _vegasScore = VEGAS_STAKE;

  bool isDraw3 = false;    // set from the preferences at start-up and by the draw toggle
  bool GameStart = false;  // the timer runs: the game has had its first move
  ScoreType scoreType = ScoreType::normal;
  // A scoring mode the player chose for the next deal, which the game in progress keeps.
  std::optional<ScoreType> nextScoreType;
  int timeBonus = 0;
  int moveBonus = 0;
  int baseScore = 0;

  // The setters refresh the label that shows the value.
  int score() const { return _score; }
  void setScore(int value);
  int moves() const { return _moves; }
  void setMoves(int value);
  int vegasScore() const { return _vegasScore; }
  void setVegasScore(int value);

  float TotalTime() const { return totalTime; }

  void AddScore(int amount);
  // One more counted move; the first one of a game starts the timer.
  void CountMove();
  void StartTime();  // once per game, at its first move
  void StopTime();
  void ResumeTime(float seconds, bool started);
  void ResetState();  // also the named message "ResetState"
  void FinishGame();
  bool IsVegasGame() const { return scoreType == ScoreType::vegas; }

  void RefreshPointsText();
  void RefreshMovesText();

  void OnNormalScoreToggleSetting(bool state);
  void OnVegasScoreToggleSetting(bool state);
  void OnDraw3ToggleSetting(bool state);
  // The mode from the next reset on, or at once when no game is under way.
  void SetNextScoreType(ScoreType type, bool now);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static constexpr int VEGAS_STAKE = -Constants::CARDS_IN_DECK;  // one dollar per card

  void updateTimer();
  void RefreshTimeText();
  // Where a won game is handed on to the lifetime statistics and to analytics.
  void RecordWin();

  float totalTime = 0;  // whole seconds counted by the timer
};
