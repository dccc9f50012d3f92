#pragma once
// Automatic finishing of a game. The offer is not built yet: SetButtonState shows nothing.

#include "host/behaviour.h"

class Autocomplete : public host::Behaviour {
 public:
  static Autocomplete* instance;
  void SetButtonState(bool /*state*/) {}

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};
