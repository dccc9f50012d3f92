#pragma once
// A picture per state: exactly the node of the current state is shown.

#include <vector>

#include "host/behaviour.h"

class ToggleImage : public host::Behaviour {
 public:
  std::vector<host::Node*> toggle;

  // A state with no picture shows none.
  void UpdateState(int stat);
};
