#pragma once
// A selectable item with a check mark, such as a tab; the panel that owns it decides what
// selecting it does.

#include <functional>

#include "host/behaviour.h"

class CustomToggle : public host::Behaviour {
 public:
  host::Node* goCheck = nullptr;
  bool isOn = false;
  std::function<void(CustomToggle*)> ActionItemSelected;

  void OnSelected();
  void SetSelected(bool select);
};
