#pragma once
// Signs the player in to the platform's game services once per run, when the manager's
// scene starts. Without game services the player is simply not signed in.

#include "host/behaviour.h"
#include "services/game_services.h"

class SocialManager : public host::Behaviour {
 public:
  // The scene's SocialManager, or a new one on a node of its own that survives scene loads.
  static SocialManager* instance();

  void Ready() {}
  bool IsAuthenticated() const;
  void signIn();

 protected:
  void Awake() override;
  void Start() override;

 private:
  host::BehaviourRef<GameServices> services_;
};
