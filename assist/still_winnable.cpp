#include "assist/still_winnable.h"

#include <memory>

#include "host/engine.h"
#include "settings/data_manager.h"
#include "settings/localized_strings.h"
#include "undo/game_resume.h"

StillWinnable* StillWinnable::instance = nullptr;

namespace {

solver::Budget SolveBudget() {
  solver::Budget budget;
  // Without threads the solve goes on over frames, a slice of each (about four times as long
  // on the wall); an answer not found in its time is "not known".
  budget.maxSeconds = BackgroundTask<solver::Result>::kThreaded ? 5.0 : 1.0;
  budget.maxBytes = 128u << 20;
  return budget;
}

const char* TextKey(StillWinnable::Answer answer) {
  switch (answer) {
    case StillWinnable::Answer::thinking:
      return "lo_stillwinnable_thinking";
    case StillWinnable::Answer::won:
      return "lo_stillwinnable_won";
    case StillWinnable::Answer::lost:
      return "lo_stillwinnable_lost";
    default:
      return "lo_stillwinnable_unknown";
  }
}

// A layout the solver refuses (cards dragged out of order by a test) is not known either.
StillWinnable::Answer AnswerOf(const solver::Result& result) {
  if (result.verdict == solver::Verdict::Won) return StillWinnable::Answer::won;
  if (result.verdict == solver::Verdict::Lost) return StillWinnable::Answer::lost;
  return StillWinnable::Answer::unknown;
}

}  // namespace

const char* StillWinnable::AnswerName(Answer answer) {
  switch (answer) {
    case Answer::off:
      return "off";
    case Answer::thinking:
      return "thinking";
    case Answer::won:
      return "won";
    case Answer::lost:
      return "lost";
    default:
      return "unknown";
  }
}

void StillWinnable::Awake() {
  instance = this;
}

void StillWinnable::OnDestroy() {
  solve_.Cancel();
  if (instance == this) instance = nullptr;
}

void StillWinnable::Show(Answer answer) {
  answer_ = answer;
  if (indicator) indicator->SetActive(answer != Answer::off);
  if (text && answer != Answer::off) SetLocalizedKey(text, TextKey(answer));
}

void StillWinnable::Update() {
  const DataManager* data = DataManager::instance();
  if (!data || !data->StillWinnable) {
    awake_ = false;
    if (answer_ != Answer::off) {
      solve_.Cancel();
      solved_.reset();
      Show(Answer::off);
    }
    return;
  }
  if (answer_ == Answer::off) Show(Answer::thinking);
  SolveIfMoved();
  const bool virtualClock = host::Engine::Current().config().virtualClock;
  if (auto result = virtualClock ? solve_.Wait() : solve_.Take()) Show(AnswerOf(*result));
  KeepFramesComing();
}

void StillWinnable::KeepFramesComing() {
  const GameResume* resume = GameResume::instance;
  awake_ = solve_.Running() || (resume && resume->BoardBusy());
  if (awake_ && !keepAwake_.IsRunning()) keepAwake_ = StartCoroutine(coKeepAwake());
}

host::Routine StillWinnable::coKeepAwake() {
  while (awake_) co_await host::NextFrame{};
}

// Only a position at rest is one the player can be in; reading it costs a walk over the 52
// cards, done only while nothing moves.
void StillWinnable::SolveIfMoved() {
  const GameResume* resume = GameResume::instance;
  if (!resume || resume->BoardBusy() || !resume->BoardAtRest()) return;
  std::optional<BoardPosition> position = ReadBoardPosition();
  if (!position || position == solved_) return;
  solved_ = position;
  Show(Answer::thinking);
  solve_.Start(
      [layout = position->layout, rules = position->rules](const std::atomic<bool>& cancel) {
        return StepsOf<solver::Result>([layout, rules, &cancel] {
          solver::Budget budget = SolveBudget();
          budget.cancel = &cancel;
          return std::make_unique<solver::StepwiseSolve>(layout, rules, budget);
        });
      });
}
