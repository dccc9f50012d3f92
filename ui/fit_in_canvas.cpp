#include "ui/fit_in_canvas.h"

#include <algorithm>

namespace {
constexpr float kMargin = 16;  // layout units kept free around the box
}

float FitInCanvas::ScaleFor(host::Vec2 canvas) const {
  if (size.x <= 0 || size.y <= 0) return 1;
  return std::min({1.0f, (canvas.x - 2 * kMargin) / size.x, (canvas.y - 2 * kMargin) / size.y});
}
