#include "host/fade_group.h"

namespace host {

namespace {
template <class F>
void ForEachGroup(const Node* node, F&& visit) {
  for (const Node* n = node; n; n = n->parent())
    for (FadeGroup* g : n->GetComponents<FadeGroup>())
      if (g->enabled()) visit(*g);
}
}  // namespace

float FadeGroup::EffectiveAlpha(const Node* node) {
  float a = 1;
  ForEachGroup(node, [&](FadeGroup& g) { a *= g.alpha; });
  return a;
}

bool FadeGroup::EffectiveInteractable(const Node* node) {
  bool ok = true;
  ForEachGroup(node, [&](FadeGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool FadeGroup::EffectiveBlocksPointer(const Node* node) {
  bool ok = true;
  ForEachGroup(node, [&](FadeGroup& g) { ok = ok && g.blocksPointer; });
  return ok;
}

}  // namespace host
