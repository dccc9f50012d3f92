#pragma once
// The click sound of a control: every tap on an enabled button or toggle clicks; a tap on
// a disabled one is silent.

#include "host/behaviour.h"
#include "host/button.h"
#include "host/pointer_events.h"

class ClickableBehaviour : public host::Behaviour, public host::IPointerClickHandler {
 public:
  host::Selectable* s = nullptr;

  void OnPointerClick(host::PointerEventData& e) override;

 protected:
  void Awake() override;
};
