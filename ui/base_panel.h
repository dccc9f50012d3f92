#pragma once
// Base of every popup panel: fades in when it becomes visible and out when hidden, on
// unscaled time so that it runs while the board is paused. It takes the pointer while it
// shows and lets it through from the moment it starts to hide.

#include <functional>

#include "host/behaviour.h"
#include "host/fade_group.h"

class BasePanel : public host::Behaviour {
 public:
  using HideCallback = std::function<void(BasePanel*)>;
  static constexpr float kFadeTime = 0.3f;

  host::FadeGroup* cg = nullptr;

  virtual void Show();
  virtual void Hide(HideCallback callback);
  virtual void UpdateLocaleText() {}
  // The control that Enter clicks while this panel is in front and no control has the
  // keyboard's focus; none by default.
  virtual const char* EnterControl() const { return nullptr; }

 protected:
  void Awake() override;
  // Becoming visible.
  void OnEnable() override;
};
