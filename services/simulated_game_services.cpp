#include "services/simulated_game_services.h"

#include <utility>

void SimulatedGameServices::Authenticate(std::function<void(bool success)> done) {
  ++authenticateCalls;
  pending_.push_back(std::move(done));
  if (outcome != SimulatedOutcome::pending) StartCoroutine(coAnswer(outcome));
}

host::Routine SimulatedGameServices::coAnswer(SimulatedOutcome how) {
  co_await host::NextFrame{};
  FinishPending(how);
}

void SimulatedGameServices::FinishPending(SimulatedOutcome how) {
  if (how == SimulatedOutcome::pending) return;
  authenticated_ = authenticated_ || how == SimulatedOutcome::succeed;
  auto waiting = std::exchange(pending_, {});
  for (auto& done : waiting)
    if (done) done(how == SimulatedOutcome::succeed);
}
