#include "host/web/canvas_piece.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace host::web {
namespace {

// Lines are this many pixel sizes apart on the page.

// Canvas turns are clockwise on screen; world angles turn the other way.
PixelRect Turned(const CanvasPiece& p, float left, float top, float w, float h) {
  return TurnedBounds(left, top, w, h, -p.rotation, {p.cx - left, p.cy - top});
}

}  // namespace

bool CanvasPiece::operator==(const CanvasPiece& o) const {
  return text == o.text && sprite == o.sprite && cx == o.cx && cy == o.cy && w == o.w && h == o.h &&
         rotation == o.rotation && squash == o.squash && r == o.r && g == o.g && b == o.b &&
         a == o.a && pixelSize == o.pixelSize && bold == o.bold && align == o.align &&
         words == o.words;
}

size_t CanvasPieceHash::operator()(const CanvasPiece& p) const {
  size_t h = std::hash<int>()(p.sprite) ^ (p.text ? 0x9e3779b9u : 0);
  auto mix = [&h](float v) { h = h * 1000003u ^ std::hash<float>()(v); };
  mix(p.cx), mix(p.cy), mix(p.w), mix(p.h), mix(p.rotation), mix(p.a);
  if (p.text) h = h * 31 ^ std::hash<std::string>()(p.words);
  return h;
}

PixelRect ImageBounds(const CanvasPiece& p) {
  const float w = p.w * std::abs(p.squash);
  return Turned(p, p.cx - w / 2, p.cy - p.h / 2, w, p.h);
}

PixelRect TextBounds(const CanvasPiece& p, float widestLine) {
  // A box bounds the block's width, since its lines are broken to fit it; a block that
  // still overflows at its smallest size is taller than its box, and drawn so.
  const float lines = float(1 + std::count(p.words.begin(), p.words.end(), '\n'));
  const float width = p.w > 0 ? p.w : widestLine;
  const float height = p.pixelSize * kLineHeight * lines;
  float left = p.cx - width / 2;
  if (p.w <= 0 && p.align == 0) left = p.cx;
  if (p.w <= 0 && p.align == 2) left = p.cx - width;
  // Glyphs reach past their line's box (accents stacked above, tails below, overhangs)
  // and a line's height is rounded to whole pixels.
  const float side = p.pixelSize * 0.25f + 2, over = p.pixelSize * 0.5f + lines;
  return Turned(p, left - side, p.cy - height / 2 - over, width + 2 * side, height + 2 * over);
}

}  // namespace host::web
