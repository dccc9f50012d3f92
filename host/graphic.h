#pragma once
// Base of the drawn widgets (image, text label): a colour and whether it takes the pointer.

#include "host/behaviour.h"
#include "host/math.h"

namespace host {

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

}  // namespace host
