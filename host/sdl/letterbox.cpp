#include "host/sdl/letterbox.h"

#include <algorithm>

namespace host::sdl {

Letterbox Letterbox::Fit(Vec2 virtualSize, Vec2 drawableSize) {
  Letterbox box;
  box.virtualSize = virtualSize;
  if (virtualSize.x <= 0 || virtualSize.y <= 0) return box;
  box.scale =
      std::max(1e-3f, std::min(drawableSize.x / virtualSize.x, drawableSize.y / virtualSize.y));
  box.offset = {(drawableSize.x - virtualSize.x * box.scale) / 2,
                (drawableSize.y - virtualSize.y * box.scale) / 2};
  return box;
}

}  // namespace host::sdl
