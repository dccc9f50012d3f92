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

  // A control switched off by its own flag draws faded with everything on it, so a player
  // sees it will not answer; a panel's fade switching it off in passing does not count.
  static constexpr float kSwitchedOffAlpha = 0.45f;
  // kSwitchedOffAlpha when an enabled control on this node is switched off, else 1.
  static float OwnAlpha(const Node& node);
};

// Runs its listeners on a click while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::function<void()>> onClick;
  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace host
