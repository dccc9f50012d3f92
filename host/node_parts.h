#pragma once
// The behaviours of a node that the engine's own per-frame walks look for (drawing,
// raycasts, fades), sorted out once instead of by a type test at every node every frame.
// Internal to the engine layer.

#include <vector>

namespace host {

class Behaviour;
class FadeGroup;
class Graphic;
class Image;
class ParticleSystem;
class Selectable;
class TextLabel;

struct NodeParts {
  // One drawn behaviour, in the node's behaviour order; exactly one pointer is set.
  struct Drawn {
    const Image* image = nullptr;
    const TextLabel* label = nullptr;
    const ParticleSystem* particles = nullptr;
  };
  std::vector<const FadeGroup*> fadeGroups;
  std::vector<const Graphic*> graphics;
  std::vector<const Selectable*> selectables;
  std::vector<Drawn> drawn;

  // Sorts in a behaviour just attached. A node's behaviours are only ever added to and live
  // as long as the node, so what was sorted in stays valid.
  void Add(const Behaviour& b);
};

}  // namespace host
