// The serial queue of board operations, its helpers, and how the board's operations use it.

#include <string>
#include <vector>

#include "animation/actions_manager.h"
#include "animation/animation_queue_controller.h"
#include "animation/application_pause_watcher.h"
#include "game_fixture.h"
#include "host/engine.h"

namespace {

// A queue on its own node, with a log of what its actions did.
class QueueTest : public ::testing::Test {
 public:
  // The engine is created before the node and its component, which live inside it. No frames are
  // run in these tests; every step is a direct call on the queue.
  void SetUp() override {
    config_.prefsFolder = ::testing::TempDir();
    engine_ = std::make_unique<host::Engine>(config_);
    node_ = host::Node::Create("Queue");
    q = node_->AddComponent<AnimationQueueController>();
  }

  // An action that records its name and what the queue said while it ran; a "busy" action
  // marks the board busy, as an animating operation does.
  QueuedAction Op(const std::string& name, bool busy = true) {
    // The name is copied into the action because it may run long after this call returns. If the
    // queue has not set lastRunAnimation before running the action, the entry gets "(name?)"
    // appended and the comparison of ran fails. A busy action never clears its status; the test
    // must finish, cast or reset.
    return {name, [this, name, busy] {
              ran.push_back(name + (q->lastRunAnimation == name ? "" : "(name?)"));
              if (busy) q->SetAnimationStatus(AnimationStatus::inProgress);
            }};
  }

  host::EngineConfig config_;
  std::unique_ptr<host::Engine> engine_;
  // Declared after engine_, so it is released before the engine is destroyed.
  std::shared_ptr<host::Node> node_;
  AnimationQueueController* q = nullptr;
  std::vector<std::string> ran;
};

TEST_F(QueueTest, AnIdleQueueRunsTheActionInsideTheCall) {
  q->AddActionToQueue(Op("GetCard"));
  EXPECT_EQ(ran, (std::vector<std::string>{"GetCard"}));
  EXPECT_EQ(q->lastRunAnimation, "GetCard");
  EXPECT_TRUE(q->IsBusy());
}

// With busy false the status stays none, so the second add finds an idle queue and runs its action
// inside the call too.
TEST_F(QueueTest, AnActionThatDoesNotMarkTheBoardBusyLetsTheNextRunAtOnce) {
  q->AddActionToQueue(Op("ClickOnCard", false));
  q->AddActionToQueue(Op("GetCard", false));
  EXPECT_EQ(ran, (std::vector<std::string>{"ClickOnCard", "GetCard"}));
}

// One script per row: the steps, then what must have run and the counters.
struct Script {
  const char* title;
  std::vector<std::string> steps;  // "add NAME", "moving", "finish", "cast", "reset"
  std::vector<std::string> ran;
  AnimationStatus status;
  // The name expected in lastRunAnimation; empty once nothing is running.
  std::string current;
  int cardsInMove;
  // Actions added but not yet started; the running one is not included.
  size_t waiting;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter, so a failing
// row shows its title instead of raw bytes.
void PrintTo(const Script& s, std::ostream* os) {
  *os << s.title;
}

class QueueScript : public QueueTest, public ::testing::WithParamInterface<Script> {};

TEST_P(QueueScript, RunsInOrder) {
  const Script& s = GetParam();
  for (const std::string& step : s.steps) {
    // True only when the step starts with "add "; substr(4) then drops those four characters and
    // leaves the action's name.
    if (step.rfind("add ", 0) == 0)
      q->AddActionToQueue(Op(step.substr(4)));
    else if (step == "moving")
      q->AddMovingCard();
    else if (step == "finish")
      q->FinishCardMoving();
    else if (step == "cast")
      q->CastNextAnimation();
    else if (step == "reset")
      q->ResetState();
    else
      FAIL() << "unknown step " << step;
  }
  EXPECT_EQ(ran, s.ran);
  EXPECT_EQ(q->animationStatus, s.status);
  EXPECT_EQ(q->lastRunAnimation, s.current);
  EXPECT_EQ(q->cardsInMove, s.cardsInMove);
  EXPECT_EQ(q->actionQueue.size(), s.waiting);
}

using S = AnimationStatus;
// Two finishes, traced: A runs at once and marks the board busy, two moving steps raise the flight
// count to 2, and B waits. The first finish lowers the count to 1 and B still waits; the second
// reaches 0, ends A and starts B. A surplus finish at 0 also ends A and starts B, but the count
// does not drop to -1. Tests are named by index because the titles contain spaces, which test
// names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueScript,
    ::testing::Values(
        Script{"busy operation queues the next until cast",
               {"add A", "add B", "add C"},
               {"A"},
               S::inProgress,
               "A",
               0,
               2},
        Script{"each cast starts exactly the next one, in order",
               {"add A", "add B", "add C", "add D", "cast", "cast"},
               {"A", "B", "C"},
               S::inProgress,
               "C",
               0,
               1},
        Script{"a card in flight keeps an idle queue waiting",
               {"moving", "add A"},
               {},
               S::none,
               "",
               1,
               1},
        Script{"the finish that brings the count to zero runs the waiting action",
               {"moving", "add A", "finish"},
               {"A"},
               S::inProgress,
               "A",
               0,
               0},
        Script{"two cards in flight need two finishes",
               {"add A", "moving", "moving", "add B", "finish"},
               {"A"},
               S::inProgress,
               "A",
               1,
               1},
        Script{"the second finish releases",
               {"add A", "moving", "moving", "add B", "finish", "finish"},
               {"A", "B"},
               S::inProgress,
               "B",
               0,
               0},
        Script{"cast on an empty queue only clears", {"add A", "cast"}, {"A"}, S::none, "", 0, 0},
        Script{"a surplus finish ends the operation and stays at zero",
               {"add A", "add B", "finish"},
               {"A", "B"},
               S::inProgress,
               "B",
               0,
               0},
        Script{"reset drops the waiting actions unrun",
               {"add A", "add B", "add C", "reset", "cast"},
               {"A"},
               S::none,
               "",
               0,
               0},
        Script{"cast leaves the flight count alone",
               {"add A", "moving", "cast"},
               {"A"},
               S::none,
               "",
               1,
               0}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// The names are compared exactly, so "getcard" does not block.
TEST_F(QueueTest, OnlyGetCardAndUndoBlockDrags) {
  for (auto [name, blocks] : std::vector<std::pair<std::string, bool>>{{"GetCard", true},
                                                                       {"Undo", true},
                                                                       {"getcard", false},
                                                                       {"ClickOnCard", false},
                                                                       {"OnHint", false}}) {
    // Each round needs an idle queue, or the action would wait behind the one before it and the
    // checks would see the old name.
    q->ResetState();
    q->AddActionToQueue(Op(name));
    EXPECT_EQ(q->IsCurrentActionUndoOrGetCard(), blocks) << name;
    EXPECT_EQ(q->GetFirstActionName(), name);
    // Nothing is waiting, so the cast only clears the current name, and the block on drags ends
    // with it.
    q->CastNextAnimation();
    EXPECT_FALSE(q->IsCurrentActionUndoOrGetCard()) << name;
  }
}

// The arguments are the text, the value to fall back on, and whether case is ignored. Each
// fallback differs from the value a match would give, so the two outcomes can be told apart.
// "Kingdom" falls back to Ace because the whole name must match, not just its beginning.
TEST(ActionsManager, ToEnumMatchesMemberNames) {
  EXPECT_EQ(ActionsManager::ToEnum<ScoreType>("", ScoreType::normal, true), ScoreType::normal);
  EXPECT_EQ(ActionsManager::ToEnum<ScoreType>("vegas", ScoreType::none, false), ScoreType::vegas);
  EXPECT_EQ(ActionsManager::ToEnum<ScoreType>("VEGAS", ScoreType::none, false), ScoreType::none);
  EXPECT_EQ(ActionsManager::ToEnum<ScoreType>("VEGAS", ScoreType::none, true), ScoreType::vegas);
  EXPECT_EQ(ActionsManager::ToEnum<Enums::CardValue>("king", Enums::CardValue::Ace, true),
            Enums::CardValue::King);
  EXPECT_EQ(ActionsManager::ToEnum<Enums::CardValue>("Kingdom", Enums::CardValue::Ace, true),
            Enums::CardValue::Ace);
}

// Calling an empty std::function throws std::bad_function_call, so the first call passes only if
// the action is tested before it is run.
TEST(ActionsManager, RunActionIgnoresAnEmptyAction) {
  std::function<void(int)> none;
  ActionsManager::RunAction(none, 3);
  int got = 0;
  std::function<void(int)> some = [&](int v) { got = v; };
  ActionsManager::RunAction(some, 3);
  EXPECT_EQ(got, 3);
}

TEST(ApplicationPauseWatcher, RunsCallbacksOnPauseOnlyInRegistrationOrder) {
  ApplicationPauseWatcher watcher;
  std::vector<int> calls;
  // Callbacks are held by shared pointer because two std::function objects cannot be compared;
  // unregistering needs the same pointer that was registered.
  auto a = std::make_shared<std::function<void()>>([&] { calls.push_back(1); });
  auto b = std::make_shared<std::function<void()>>([&] { calls.push_back(2); });
  ApplicationPauseWatcher::RegisterOnAppPauseCB(a);
  ApplicationPauseWatcher::RegisterOnAppPauseCB(b);
  ApplicationPauseWatcher::RegisterOnAppPauseCB(a);
  watcher.OnApplicationPause(false);
  EXPECT_TRUE(calls.empty());
  watcher.OnApplicationPause(true);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
  // The list is a, b, a, and one call removes one entry. What remains runs as 1, 2, so it was the
  // later a that went; removing the first would have given 2, 1.
  ApplicationPauseWatcher::UnregisterOnAppPauseCB(a);
  calls.clear();
  watcher.OnApplicationPause(true);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // Registration is static and does not end with the watcher, so both remaining entries are taken
  // out here; they refer to the local calls vector, which is about to go away.
  ApplicationPauseWatcher::UnregisterOnAppPauseCB(a);
  ApplicationPauseWatcher::UnregisterOnAppPauseCB(b);
}

}  // namespace
