#pragma once
#include "host/behaviour.h"

namespace host {

// Alpha and pointer flags for a whole subtree. Effective values combine along the
// ancestors: alphas multiply, the flags must hold on every group.
class FadeGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksPointer = true;

  // The groups on this node alone; a walk down the tree combines them as it goes (the
  // drawn alpha is the product along the ancestors).
  static float OwnAlpha(const Node& node);
  static bool OwnBlocksPointer(const Node& node);
  // Along this node and its ancestors.
  static bool EffectiveInteractable(const Node* node);
  static bool EffectiveBlocksPointer(const Node* node);
};

}  // namespace host
