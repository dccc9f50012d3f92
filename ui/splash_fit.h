#pragma once
// The splash is laid out in screen pixels; when the window changes size during it, its
// background and title follow the new screen instead of staying where the first size put them.

#include "host/behaviour.h"

class SplashFit : public host::Behaviour {
 public:
  // Sizes and centres the node on the screen; its title row spans the screen's width.
  void Fit();

 protected:
  void Awake() override;
};
