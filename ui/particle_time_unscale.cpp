#include "ui/particle_time_unscale.h"

#include "host/time.h"

void ParticleTimeUnscale::Awake() {
  particle = node()->GetComponentsInChildren<host::ParticleSystem>(true);
}

void ParticleTimeUnscale::OnEnable() {
  lastTime = host::Time::realtimeSinceStartup();
}

void ParticleTimeUnscale::Update() {
  const float elapsed = static_cast<float>(host::Time::realtimeSinceStartup() - lastTime);
  for (host::ParticleSystem* p : particle)
    if (p) p->Simulate(elapsed, true, false);
  lastTime = host::Time::realtimeSinceStartup();
}
