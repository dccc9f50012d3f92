#include "host/particle_system.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace host {

namespace {
constexpr float kPi = 3.14159265358979f;
// Particles look random but must not draw from the game's generator, whose sequence decides
// the deals.
std::mt19937& ParticleRandom() {
  static std::mt19937 gen(0x5eed);
  return gen;
}
float Uniform(float a, float b) {
  return std::uniform_real_distribution<float>(a, b)(ParticleRandom());
}
}  // namespace

void ParticleSystem::Play() {
  for (int i = 0; i < burstCount; ++i) {
    Particle p;
    // A fan upwards, mostly within 60 degrees of vertical.
    const float angle = kPi / 2 + Uniform(-kPi / 3, kPi / 3);
    const float v = speed * Uniform(0.5f, 1.f);
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    p.rotation = Uniform(0, 360);
    p.spin = Uniform(-360, 360);
    p.lifetime = lifetime * Uniform(0.7f, 1.f);
    p.color = palette.empty()
                  ? Color::White()
                  : palette[static_cast<size_t>(Uniform(0, 1) * palette.size()) % palette.size()];
    particles.push_back(p);
  }
}

void ParticleSystem::Stop() {
  particles.clear();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  if (restart) {
    particles.clear();
    Play();
  }
  // Small steps keep the arcs the same whatever the caller's frame length.
  constexpr float kStep = 1.f / 60;
  for (float left = std::max(0.f, t); left > 0; left -= kStep) {
    const float dt = std::min(kStep, left);
    for (auto& p : particles) {
      p.velocity = p.velocity + gravity * dt;
      p.position = p.position + p.velocity * dt;
      p.rotation += p.spin * dt;
      p.age += dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (!withChildren || !node()) return;
  for (Node* c : node()->Children())
    for (auto* ps : c->GetComponentsInChildren<ParticleSystem>()) ps->Simulate(t, false, restart);
}

}  // namespace host
