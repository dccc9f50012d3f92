#pragma once
// Particles (confetti and the like), advanced only by Simulate, so the caller chooses the
// clock: the game advances them on real time while the board is paused.

#include <vector>

#include "host/behaviour.h"
#include "host/math.h"

namespace host {

class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vec2 position;  // local to the node, layout units
    Vec2 velocity;
    float rotation = 0, spin = 0;
    float age = 0, lifetime = 2;
    Color color;
    Vec2 size{12, 8};
  };

  int burstCount = 80;
  Vec2 gravity{0, -600};
  float speed = 700;
  float lifetime = 2.5f;
  // Sized, not braced: GCC 12 at -O3 warns falsely on a braced list of constexpr colours.
  std::vector<Color> palette = std::vector<Color>(1, Color::White());

  void Play();  // emits a burst
  void Stop();  // clears all particles
  bool isPlaying() const { return !particles.empty(); }
  // Advances by t seconds (with children's systems when asked); restart clears first.
  void Simulate(float t, bool withChildren = true, bool restart = false);

  std::vector<Particle> particles;
};

}  // namespace host
