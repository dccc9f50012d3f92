#pragma once
// One drawing call of the page's canvas as WebRenderer issues it, in canvas pixels:
// everything that decides the pixels it paints, and the pixels it can touch. Two equal
// pieces paint the same pixels, which lets a frame redraw only where its pieces differ from
// the frame before (host/frame_damage.h).

#include <cstddef>
#include <string>

#include "host/frame_damage.h"

namespace host::web {

// A text's line height as a share of its pixel size, the same for the layout and the page.
inline constexpr float kLineHeight = 1.17f;

struct CanvasPiece {
  bool text = false;
  int sprite = -1;  // an image's picture; -1 fills a plain rectangle of the colour
  float cx = 0, cy = 0, w = 0, h = 0;  // the centre; an image's size, a text's box
  float rotation = 0;                  // world degrees, counter-clockwise
  float squash = 1;                    // an image's horizontal factor
  float r = 0, g = 0, b = 0, a = 0;
  std::string words;  // a text's lines
  float pixelSize = 0;
  bool bold = false;
  int align = 1;  // 0 left, 1 centre, 2 right
  PixelRect bounds{};

  bool operator==(const CanvasPiece& o) const;
};

struct CanvasPieceHash {
  size_t operator()(const CanvasPiece& p) const;
};

// The pixels an image piece can touch.
PixelRect ImageBounds(const CanvasPiece& p);
// The pixels a text piece can touch, given the width of its widest line at its pixel size
// (only needed when its box does not bound it: a box of width 0 is unbounded).
PixelRect TextBounds(const CanvasPiece& p, float widestLine);

}  // namespace host::web
