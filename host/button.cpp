#include "host/button.h"

#include "host/fade_group.h"

namespace host {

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
