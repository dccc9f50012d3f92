#pragma once
#include "host/behaviour.h"

namespace host {

// Size hints a layout and the game read (a card's minimum size is its size).
class LayoutElement : public Behaviour {
 public:
  float minWidth = 0;
  float minHeight = 0;
};

}  // namespace host
