#pragma once
// Keeps the particle effects of its node moving on real time, so that they play while a
// popup has paused the board.

#include <vector>

#include "host/behaviour.h"
#include "host/particle_system.h"

class ParticleTimeUnscale : public host::Behaviour {
 public:
  double lastTime = 0;
  std::vector<host::ParticleSystem*> particle;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
