#pragma once
// Where one frame's picture can differ from the frame before, for any backend that keeps the
// last frame's pixels: the bounds of every drawn piece that appeared, vanished or changed,
// and of pieces whose order among the others changed (one drawn above another before and
// below it now). Pixels outside these rectangles are the same in both frames, so only the
// rectangles are drawn again.
//
// A piece is one drawing call as a backend issues it, in its output pixels: a type with a
// `PixelRect bounds` member covering every pixel it can touch, and an equality that holds
// only when two pieces paint the same pixels. The backend's hash of a piece must agree with
// that equality.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "host/math.h"

namespace host {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  bool Overlaps(const PixelRect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  PixelRect Intersection(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// The pixels a box of w × h at (x, y), turned by angle degrees (clockwise on screen) about
// pivot (relative to the box's top-left), can touch, with a pixel to spare for rounding and
// filtering.
PixelRect TurnedBounds(float x, float y, float w, float h, double angle, Vec2 pivot);

// Adds r to rects, merging it with any rectangle it overlaps or nearly touches; many
// pieces become their common bounding box.
void AddDamage(std::vector<PixelRect>& rects, PixelRect r);

// Whether redrawing these rectangles one by one costs about as much as redrawing all of
// `whole`: they cover most of it.
bool CoversMostOf(const std::vector<PixelRect>& rects, const PixelRect& whole);

// The changed area between two frames' pieces, as a few rectangles that do not overlap much.
template <class Piece, class Hash>
std::vector<PixelRect> FrameDamage(const std::vector<Piece>& before,
                                   const std::vector<Piece>& after) {
  // Each piece of the new frame takes an equal one of the old frame, if there is one left.
  std::unordered_map<Piece, std::vector<size_t>, Hash> unmatched;
  for (size_t i = before.size(); i-- > 0;) unmatched[before[i]].push_back(i);
  std::vector<bool> kept(before.size(), false);
  std::vector<PixelRect> damage;
  std::vector<const Piece*> keptAfter;
  for (const Piece& p : after) {
    auto it = unmatched.find(p);
    if (it == unmatched.end() || it->second.empty()) {
      AddDamage(damage, p.bounds);
      continue;
    }
    kept[it->second.back()] = true;
    it->second.pop_back();
    keptAfter.push_back(&p);
  }
  std::vector<const Piece*> keptBefore;
  for (size_t i = 0; i < before.size(); ++i) {
    if (kept[i])
      keptBefore.push_back(&before[i]);
    else
      AddDamage(damage, before[i].bounds);
  }
  // The pieces both frames draw, in each frame's order: where the orders differ, what lies
  // on top may have changed.
  for (size_t i = 0; i < keptAfter.size(); ++i) {
    if (*keptAfter[i] == *keptBefore[i]) continue;
    AddDamage(damage, keptAfter[i]->bounds);
    AddDamage(damage, keptBefore[i]->bounds);
  }
  return damage;
}

// What of a frame to draw again, inside output: nothing, the damaged rectangles, or all of
// output as one rectangle when its earlier pixels cannot be counted on (redrawAll: a new
// size, pixels lost) or the damage covers most of it anyway.
template <class Piece, class Hash>
std::vector<PixelRect> RedrawArea(const std::vector<Piece>& before, const std::vector<Piece>& after,
                                  const PixelRect& output, bool redrawAll) {
  if (redrawAll) return {output};
  std::vector<PixelRect> inside;
  for (const PixelRect& r : FrameDamage<Piece, Hash>(before, after))
    if (PixelRect in = r.Intersection(output); !in.empty()) inside.push_back(in);
  if (CoversMostOf(inside, output)) return {output};
  return inside;
}

}  // namespace host
