#pragma once
// The board's non-card art: backgrounds, pile slots, highlight, dim layer, bars, buttons and
// icons. Icons and buttons are painted white so the scene can tint them with its colours.

#include <memory>
#include <string>
#include <vector>

#include "host/sprite.h"

namespace assets {

// Null for a path that is not one of UiSpritePaths().
std::shared_ptr<const host::PixelImage> PaintUiSprite(const std::string& path, int width,
                                                      int height);

struct UiSprite {
  std::string path;
  host::Vec2 size;  // natural size in layout units
};
const std::vector<UiSprite>& UiSprites();

// Colours of the three boards (what tests look for at a background spot).
unsigned BackgroundColor(int board);

}  // namespace assets
