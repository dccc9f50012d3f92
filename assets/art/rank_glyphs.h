#pragma once
// Card ranks drawn as strokes of our own (A, 2 … 10, J, Q, K), so card indices need no font.

#include <vector>

#include "assets/art/canvas.h"

namespace assets {

struct Glyph {
  float width = 0.6f;                   // in glyph heights
  std::vector<std::vector<P>> strokes;  // polylines in a box of width × 1, y down
};

// Rank 1 (ace) to 13 (king).
const Glyph& RankGlyph(int rank);

// The glyph with its top-left corner at a pixel point; the stroke width is in glyph heights.
Sdf GlyphShape(const Glyph& glyph, P topLeft, float height, float stroke);
Box GlyphBox(const Glyph& glyph, P topLeft, float height, float stroke);

}  // namespace assets
