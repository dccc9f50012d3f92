#pragma once
// One texture copy as the renderer issues it, in drawable pixels: everything that decides
// the pixels it covers. Two equal blits paint the same pixels, which is what lets a frame
// redraw only where its blits differ from the frame before.

#include <SDL2/SDL.h>

namespace host::sdl {

struct Blit {
  SDL_Texture* texture = nullptr;  // null: a plain rectangle of the tint, filled, not copied
  SDL_FRect dst{};     // before the turn
  double angle = 0;    // degrees, clockwise on screen
  SDL_FPoint pivot{};  // the turn's centre, relative to dst's top-left
  bool flip = false;   // mirrored horizontally
  SDL_Color tint{255, 255, 255, 255};
  // An opaque picture drawn at full alpha replaces what lies below: no blending per pixel.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Rect bounds{};  // every pixel the copy can touch, turn included

  bool operator==(const Blit& o) const {
    return texture == o.texture && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w &&
           dst.h == o.dst.h && angle == o.angle && pivot.x == o.pivot.x && pivot.y == o.pivot.y &&
           flip == o.flip && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
           tint.a == o.tint.a && blend == o.blend;
  }
};

// The pixels a copy to dst turned by angle about pivot can touch, with a pixel to spare for
// rounding and filtering.
SDL_Rect BoundsOf(const SDL_FRect& dst, double angle, SDL_FPoint pivot);

}  // namespace host::sdl
