#pragma once
// Where one frame's picture can differ from the frame before: the bounds of every blit that
// appeared, vanished or changed, and of blits whose order among the others changed (one
// drawn above another before and below it now). Pixels outside these rectangles are the
// same in both frames, so only the rectangles are drawn again and sent to the screen.

#include <SDL2/SDL.h>

#include <vector>

#include "host/sdl/blit.h"

namespace host::sdl {

// The changed area as a few rectangles that do not overlap much: damage close together is
// merged, and many pieces become their common bounding box.
std::vector<SDL_Rect> FrameDamage(const std::vector<Blit>& before, const std::vector<Blit>& after);

// Adds r to rects, merging it with any rectangle it overlaps or nearly touches.
void AddDamage(std::vector<SDL_Rect>& rects, SDL_Rect r);

}  // namespace host::sdl
