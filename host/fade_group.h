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

  // Along this node and its ancestors.
  static float EffectiveAlpha(const Node* node);
  static bool EffectiveInteractable(const Node* node);
  static bool EffectiveBlocksPointer(const Node* node);
};

}  // namespace host
