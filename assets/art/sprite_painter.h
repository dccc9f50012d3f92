#pragma once
// The one painter behind every sprite the game shows: card faces by their resource path
// ("Cards/hearts/hearts_Queen"), the back "Cards/covers/Cover4", and the "UI/..." art.
//
// Pixel size: the painter paints round(sprite.size) pixels. A backend that wants a sharper
// picture than the natural size asks with a copy of the sprite whose size is the pixels it
// wants, so the hook's signature stays as it is.

#include <memory>
#include <string>
#include <vector>

#include "host/sprite.h"

namespace assets {

std::shared_ptr<const host::PixelImage> PaintGeneratedSprite(const host::Sprite& sprite);

// The 52 faces, suit by suit from the ace, then the back.
std::vector<std::string> CardSpritePaths();
inline constexpr const char* kCardBackPath = "Cards/covers/Cover4";
// The faces of the four-colour deck that differ from the usual ones: clubs and diamonds.
std::vector<std::string> FourColourSpritePaths();
inline constexpr const char* kFourColourFolder = "Cards/fourcolour/";

// Sets the painter and registers the UI sprites at their natural sizes.
void RegisterGeneratedArt();

}  // namespace assets
