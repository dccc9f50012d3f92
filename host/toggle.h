#pragma once
#include <functional>
#include <vector>

#include "host/button.h"

namespace host {

// A switch: a click flips isOn and tells the listeners.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = false;
  std::vector<std::function<void(bool)>> onValueChanged;
  void AddListener(std::function<void(bool)> fn) { onValueChanged.push_back(std::move(fn)); }
  void SetIsOn(bool on);  // tells the listeners when it changes
  void SetIsOnWithoutNotify(bool on) { isOn = on; }
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace host
