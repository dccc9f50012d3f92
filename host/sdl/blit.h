#pragma once
// One texture copy as the renderer issues it, in drawable pixels: everything that decides
// the pixels it covers. Two equal blits paint the same pixels, which is what lets a frame
// redraw only where its blits differ from the frame before (host/frame_damage.h).

#include <SDL2/SDL.h>

#include <cstddef>
#include <functional>

#include "host/frame_damage.h"

namespace host::sdl {

struct Blit {
  SDL_Texture* texture = nullptr;  // null: a plain rectangle of the tint, filled, not copied
  SDL_FRect dst{};                 // before the turn
  double angle = 0;                // degrees, clockwise on screen
  SDL_FPoint pivot{};              // the turn's centre, relative to dst's top-left
  bool flip = false;               // mirrored horizontally
  SDL_Color tint{255, 255, 255, 255};
  // An opaque picture drawn at full alpha replaces what lies below: no blending per pixel.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  PixelRect bounds{};  // every pixel the copy can touch, turn included

  bool operator==(const Blit& o) const {
    return texture == o.texture && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w &&
           dst.h == o.dst.h && angle == o.angle && pivot.x == o.pivot.x && pivot.y == o.pivot.y &&
           flip == o.flip && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
           tint.a == o.tint.a && blend == o.blend;
  }
};

struct BlitHash {
  size_t operator()(const Blit& b) const {
    size_t h = std::hash<const void*>()(b.texture);
    auto mix = [&h](float v) { h = h * 1000003u ^ std::hash<float>()(v); };
    mix(b.dst.x), mix(b.dst.y), mix(b.dst.w), mix(b.dst.h), mix(float(b.angle));
    h = h * 31 +
        (size_t(b.tint.r) << 24 | size_t(b.tint.g) << 16 | size_t(b.tint.b) << 8 | b.tint.a);
    return h;
  }
};

// The pixels a copy to dst turned by angle about pivot can touch.
inline PixelRect BoundsOf(const SDL_FRect& dst, double angle, SDL_FPoint pivot) {
  return TurnedBounds(dst.x, dst.y, dst.w, dst.h, angle, {pivot.x, pivot.y});
}

inline SDL_Rect ToSdl(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}

}  // namespace host::sdl
