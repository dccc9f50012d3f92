#include "scoring/match_statistics.h"

#include <string>
#include <utility>

#include "scoring/time_to_string.h"
#include "services/analytics.h"
#include "settings/data_manager.h"

MatchStatistics* MatchStatistics::instance = nullptr;

namespace {

constexpr float MAX_SHOWN_TIME = 5940;  // 99 minutes
const char* const INFINITY_TEXT = "\xE2\x88\x9E";
const char* const TIMER_METHOD = "updateTimer";

void SetLabel(host::TextLabel* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

MatchStatistics::MatchStatistics() {
  Expose("ResetState", [this] { ResetState(); });
  Expose(TIMER_METHOD, [this] { updateTimer(); });
}

void MatchStatistics::Awake() {
  instance = this;
}

void MatchStatistics::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MatchStatistics::setScore(int value) {
  _score = value;
  RefreshPointsText();
}

void MatchStatistics::setMoves(int value) {
  _moves = value;
  RefreshMovesText();
}

void MatchStatistics::setVegasScore(int value) {
  _vegasScore = value;
  RefreshPointsText();
}

void MatchStatistics::AddScore(int amount) {
  setScore(_score + amount);
}

// Undo taking the count back to 0 does not stop the timer; only StopTime does.
void MatchStatistics::CountMove() {
  setMoves(_moves + 1);
  if (_moves == 1) StartTime();
}

// The timer is the only delayed call of this object, so cancelling all of them stops it.
void MatchStatistics::StartTime() {
  if (GameStart) return;
  CancelInvoke();
  GameStart = true;
  totalTime = 0;
  InvokeRepeating(TIMER_METHOD, 1, 1);
}

void MatchStatistics::updateTimer() {
  totalTime += 1;
  RefreshTimeText();
}

void MatchStatistics::RefreshTimeText() {
  SetLabel(timeText, totalTime <= MAX_SHOWN_TIME ? TimeToString::GetTimeStringMSFormat(totalTime)
                                                 : INFINITY_TEXT);
}

// A game resumed after the application ended: its timer goes on from the time it was saved
// with, a second after the resume, as it would after its first move.
void MatchStatistics::ResumeTime(float seconds, bool started) {
  CancelInvoke();
  GameStart = started;
  totalTime = seconds;
  RefreshTimeText();
  RefreshPointsText();
  if (started) InvokeRepeating(TIMER_METHOD, 1, 1);
}

void MatchStatistics::StopTime() {
  CancelInvoke();
  GameStart = false;
  setScore(0);
  setMoves(0);
  SetLabel(timeText, "00:00");
}

void MatchStatistics::ResetState() {
  if (nextScoreType) scoreType = *std::exchange(nextScoreType, std::nullopt);
  StopTime();
  setVegasScore(VEGAS_STAKE);
  totalTime = 0;
  RefreshPointsText();
  setScore(0);
  setMoves(0);
}

// No won game has a zero time or zero moves; should one come anyway, its bonus is 0
// rather than a division by zero.
void MatchStatistics::FinishGame() {
  CancelInvoke();
  timeBonus = totalTime > 0
                  ? static_cast<int>(static_cast<float>(Constants::TIME_BONUS_BASE) / totalTime)
                  : 0;
  moveBonus = _moves > 0 ? Constants::MOVE_BONUS_BASE / _moves : 0;
  baseScore = _score;
  // The Vegas dollars get no bonus; in Vegas mode the label keeps showing them.
  setScore(_score + timeBonus + moveBonus);
  RecordWin();
}

void MatchStatistics::RecordWin() {
  DataManager::instance()->AddWinGame(totalTime);
  Analytics::SendEvent("complete level", {{"elapsed", totalTime}});
}

void MatchStatistics::SetNextScoreType(ScoreType type, bool now) {
  if (!now) {
    nextScoreType = type;
    return;
  }
  nextScoreType.reset();
  scoreType = type;
  RefreshPointsText();
}

void MatchStatistics::RefreshPointsText() {
  switch (scoreType) {
    case ScoreType::vegas:
      SetLabel(scoreText, std::to_string(_vegasScore) + "$");
      return;
    case ScoreType::normal:
      SetLabel(scoreText, std::to_string(_score));
      return;
    case ScoreType::none:
      break;
  }
  SetLabel(scoreText, "");
}

void MatchStatistics::RefreshMovesText() {
  SetLabel(movesText, std::to_string(_moves));
}

void MatchStatistics::OnNormalScoreToggleSetting(bool state) {
  if (state) SetNextScoreType(ScoreType::normal, true);
}

void MatchStatistics::OnVegasScoreToggleSetting(bool state) {
  if (state) SetNextScoreType(ScoreType::vegas, true);
}

void MatchStatistics::OnDraw3ToggleSetting(bool state) {
  isDraw3 = state;
}
