#pragma once
// Where the virtual screen lies in the window: scaled to fit the drawable pixels and
// centred, with bars on the two sides that are left over.

#include "host/math.h"

namespace host::sdl {

struct Letterbox {
  float scale = 1;  // drawable pixels per virtual pixel
  Vec2 offset{};    // drawable pixels from the window's top-left to the virtual screen's
  Vec2 virtualSize{};

  static Letterbox Fit(Vec2 virtualSize, Vec2 drawableSize);

  // World units (origin bottom-left, y up) to drawable pixels (origin top-left, y down).
  Vec2 WorldToDrawable(Vec2 world) const {
    return {offset.x + world.x * scale, offset.y + (virtualSize.y - world.y) * scale};
  }
  // Drawable pixels to virtual-screen pixels (origin top-left, y down).
  Vec2 DrawableToScreen(Vec2 drawable) const {
    return {(drawable.x - offset.x) / scale, (drawable.y - offset.y) / scale};
  }
};

}  // namespace host::sdl
