#pragma once
// The card faces and the card back, painted at any pixel size.

#include <memory>

#include "assets/art/shapes.h"
#include "host/sprite.h"

namespace assets {

// rank 1 (ace) … 13 (king). A four-colour face prints clubs green and diamonds blue.
std::shared_ptr<const host::PixelImage> PaintCardFace(Suit suit, int rank, int width, int height,
                                                      bool fourColour = false);
std::shared_ptr<const host::PixelImage> PaintCardBack(int width, int height);

// The colours a card is printed in (also what tests look for).
inline constexpr unsigned kCardWhite = 0xfdfcf8;
inline constexpr unsigned kSuitRed = 0xc8202f;
inline constexpr unsigned kSuitBlack = 0x1e1e26;
inline constexpr unsigned kSuitGreen = 0x1c7a36;
inline constexpr unsigned kSuitBlue = 0x1f58c4;
inline constexpr unsigned kBackBlue = 0x1f4f9e;

}  // namespace assets
