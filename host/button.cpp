#include "host/button.h"

#include "host/fade_group.h"
#include "host/node.h"

namespace host {

float Selectable::OwnAlpha(const Node& node) {
  for (const Selectable* s : node.parts().selectables)
    if (s->enabled() && !s->interactable) return kSwitchedOffAlpha;
  return 1;
}

bool Selectable::IsInteractable() const {
  return interactable && node() && FadeGroup::EffectiveInteractable(node());
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  // A copy: a listener may add or remove listeners.
  auto listeners = onClick;
  for (auto& fn : listeners)
    if (fn) fn();
}

}  // namespace host
