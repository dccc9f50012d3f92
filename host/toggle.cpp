#include "host/toggle.h"

namespace host {

void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  isOn = on;
  auto listeners = onValueChanged;
  for (auto& fn : listeners)
    if (fn) fn(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace host
