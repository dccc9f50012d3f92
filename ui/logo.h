#pragma once
// The splash scene's behaviour: shows for a while, then loads the game scene.

#include "host/behaviour.h"
#include "host/routine.h"

class Logo : public host::Behaviour {
 public:
  Logo();

 protected:
  void Start() override;

 private:
  host::Routine coFinishLogo();
};
