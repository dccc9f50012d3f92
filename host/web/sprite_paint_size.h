#pragma once
// The pixel sizes the page paints sprites at. Sizes are rounded up to steps of about
// a fifth, so a card that grows while it is dragged is painted once or twice, not every
// frame; a picture up to twice the size wanted is drawn scaled down instead.

#include "host/math.h"

namespace host::web {

// The pixel size a sprite wanted at `pixels` is painted at.
Vec2 SpritePaintSize(Vec2 pixels);
// Whether a picture already painted at width × height may be drawn at `pixels`.
bool SpritePictureFits(int width, int height, Vec2 pixels);

}  // namespace host::web
