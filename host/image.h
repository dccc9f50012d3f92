#pragma once
#include <memory>

#include "host/graphic.h"
#include "host/sprite.h"

namespace host {

// Draws a sprite (or a plain rectangle of its colour when it has none) over the node's rectangle.
class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
};

}  // namespace host
