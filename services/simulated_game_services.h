#pragma once
// Stand-in game services for tests: a sign-in that succeeds, fails or stays pending as the
// settings (or a test) say, answered one frame after it is asked.

#include <functional>
#include <vector>

#include "services/game_services.h"
#include "services/services_config.h"

class SimulatedGameServices : public GameServices {
 public:
  SimulatedOutcome outcome = SimulatedOutcome::succeed;
  int authenticateCalls = 0;

  bool HasLocalUser() const override { return true; }
  bool IsLocalUserAuthenticated() const override { return authenticated_; }
  void Authenticate(std::function<void(bool success)> done) override;
  // Answers every sign-in still pending.
  void FinishPending(SimulatedOutcome how);

 private:
  host::Routine coAnswer(SimulatedOutcome how);

  bool authenticated_ = false;
  std::vector<std::function<void(bool)>> pending_;
};
