#pragma once
// A panel's box, shrunk as a whole when the canvas is shorter or narrower than it (a wide
// window only a few hundred pixels tall), so that every row and button of it stays on the
// screen; the screen's fit sets its scale.

#include "host/behaviour.h"
#include "host/math.h"

class FitInCanvas : public host::Behaviour {
 public:
  host::Vec2 size{};  // the box, layout units
  // The box's scale on a canvas of that size: 1 where it fits with a margin, less where not.
  float ScaleFor(host::Vec2 canvas) const;
};
