#pragma once
#include <functional>
#include <vector>

#include "host/behaviour.h"
#include "host/pointer_events.h"

namespace host {

// Any control that can be switched off: buttons and toggles.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  // Its own flag and every fade group along the ancestors.
  bool IsInteractable() const;
};

// Runs its listeners on a click while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::function<void()>> onClick;
  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace host
