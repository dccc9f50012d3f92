#include "host/fade_group.h"

namespace host {

namespace {

// The enabled groups on the node itself.
template <class F>
void ForEachOwnGroup(const Node& node, F&& visit) {
  for (const FadeGroup* g : node.parts().fadeGroups)
    if (g->enabled()) visit(*g);
}

template <class F>
void ForEachGroup(const Node* node, F&& visit) {
  for (const Node* n = node; n; n = n->parent()) ForEachOwnGroup(*n, visit);
}

}  // namespace

float FadeGroup::OwnAlpha(const Node& node) {
  float a = 1;
  ForEachOwnGroup(node, [&](const FadeGroup& g) { a *= g.alpha; });
  return a;
}

bool FadeGroup::OwnBlocksPointer(const Node& node) {
  bool ok = true;
  ForEachOwnGroup(node, [&](const FadeGroup& g) { ok = ok && g.blocksPointer; });
  return ok;
}

bool FadeGroup::EffectiveInteractable(const Node* node) {
  bool ok = true;
  ForEachGroup(node, [&](const FadeGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool FadeGroup::EffectiveBlocksPointer(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (!OwnBlocksPointer(*n)) return false;
  return true;
}

}  // namespace host
