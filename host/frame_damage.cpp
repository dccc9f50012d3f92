#include "host/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {
namespace {

// Rectangles this close are drawn as one: a card's old and new place in a flight overlap or
// nearly do, and one larger rectangle costs less than two passes over the draw list.
constexpr int kMergeGap = 8;
// Past this many separate pieces one bounding box is cheaper to draw than the pieces.
constexpr size_t kMaxPieces = 12;
// Damage over this share of the output is drawn as one full frame.
constexpr double kMostShare = 0.6;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Near(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.w + kMergeGap && b.x <= a.x + a.w + kMergeGap &&
         a.y <= b.y + b.h + kMergeGap && b.y <= a.y + a.h + kMergeGap;
}

}  // namespace

PixelRect PixelRect::Intersection(const PixelRect& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect TurnedBounds(float x, float y, float w, float h, double angle, Vec2 pivot) {
  float x0 = x, y0 = y, x1 = x + w, y1 = y + h;
  if (std::fmod(angle, 360.0) != 0) {
    const double rad = angle * std::numbers::pi / 180, c = std::cos(rad), s = std::sin(rad);
    const float px = x + pivot.x, py = y + pivot.y;
    x0 = y0 = INFINITY, x1 = y1 = -INFINITY;
    for (float cx : {x, x + w})
      for (float cy : {y, y + h}) {
        const float rx = px + float((cx - px) * c - (cy - py) * s);
        const float ry = py + float((cx - px) * s + (cy - py) * c);
        x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry), y1 = std::max(y1, ry);
      }
  }
  auto clampInt = [](float v) { return int(std::clamp(v, -1e6f, 1e6f)); };
  const int left = clampInt(std::floor(x0)) - 1, top = clampInt(std::floor(y0)) - 1;
  return {left, top, clampInt(std::ceil(x1)) + 1 - left, clampInt(std::ceil(y1)) + 1 - top};
}

void AddDamage(std::vector<PixelRect>& rects, PixelRect r) {
  if (r.empty()) return;
  // A merged rectangle may now reach others, so merging goes on until nothing is near.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size(); ++i) {
      if (!Near(rects[i], r)) continue;
      r = Union(rects[i], r);
      rects.erase(rects.begin() + i);
      merged = true;
      break;
    }
  }
  rects.push_back(r);
  if (rects.size() > kMaxPieces) {
    PixelRect all = rects[0];
    for (const PixelRect& q : rects) all = Union(all, q);
    rects.assign(1, all);
  }
}

bool CoversMostOf(const std::vector<PixelRect>& rects, const PixelRect& whole) {
  double area = 0;
  for (const PixelRect& r : rects) {
    const PixelRect in = r.Intersection(whole);
    area += double(in.w) * in.h;
  }
  return area > kMostShare * double(whole.w) * whole.h;
}

}  // namespace host
