#include "host/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>

namespace host::sdl {
namespace {

// Rectangles this close are drawn as one: a card's old and new place in a flight overlap or
// nearly do, and one larger rectangle costs less than two passes over the draw list.
constexpr int kMergeGap = 8;
// Past this many separate pieces one bounding box is cheaper to draw than the pieces.
constexpr size_t kMaxPieces = 12;

struct BlitHash {
  size_t operator()(const Blit& b) const {
    size_t h = std::hash<const void*>()(b.texture);
    auto mix = [&h](float v) { h = h * 1000003u ^ std::hash<float>()(v); };
    mix(b.dst.x), mix(b.dst.y), mix(b.dst.w), mix(b.dst.h), mix(float(b.angle));
    h = h * 31 +
        (size_t(b.tint.r) << 24 | size_t(b.tint.g) << 16 | size_t(b.tint.b) << 8 | b.tint.a);
    return h;
  }
};

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Near(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w + kMergeGap && b.x <= a.x + a.w + kMergeGap &&
         a.y <= b.y + b.h + kMergeGap && b.y <= a.y + a.h + kMergeGap;
}

}  // namespace

SDL_Rect BoundsOf(const SDL_FRect& dst, double angle, SDL_FPoint pivot) {
  float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
  if (std::fmod(angle, 360.0) != 0) {
    const double rad = angle * std::numbers::pi / 180, c = std::cos(rad), s = std::sin(rad);
    const float px = dst.x + pivot.x, py = dst.y + pivot.y;
    x0 = y0 = INFINITY, x1 = y1 = -INFINITY;
    for (float cx : {dst.x, dst.x + dst.w})
      for (float cy : {dst.y, dst.y + dst.h}) {
        const float rx = px + float((cx - px) * c - (cy - py) * s);
        const float ry = py + float((cx - px) * s + (cy - py) * c);
        x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry), y1 = std::max(y1, ry);
      }
  }
  auto clampInt = [](float v) { return int(std::clamp(v, -1e6f, 1e6f)); };
  const int left = clampInt(std::floor(x0)) - 1, top = clampInt(std::floor(y0)) - 1;
  return {left, top, clampInt(std::ceil(x1)) + 1 - left, clampInt(std::ceil(y1)) + 1 - top};
}

void AddDamage(std::vector<SDL_Rect>& rects, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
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
    SDL_Rect all = rects[0];
    for (const SDL_Rect& q : rects) all = Union(all, q);
    rects.assign(1, all);
  }
}

std::vector<SDL_Rect> FrameDamage(const std::vector<Blit>& before, const std::vector<Blit>& after) {
  // Each blit of the new frame takes an equal one of the old frame, if there is one left.
  std::unordered_map<Blit, std::vector<size_t>, BlitHash> unmatched;
  for (size_t i = before.size(); i-- > 0;) unmatched[before[i]].push_back(i);
  std::vector<bool> kept(before.size(), false);
  std::vector<SDL_Rect> damage;
  std::vector<const Blit*> keptAfter;
  for (const Blit& b : after) {
    auto it = unmatched.find(b);
    if (it == unmatched.end() || it->second.empty()) {
      AddDamage(damage, b.bounds);
      continue;
    }
    kept[it->second.back()] = true;
    it->second.pop_back();
    keptAfter.push_back(&b);
  }
  std::vector<const Blit*> keptBefore;
  for (size_t i = 0; i < before.size(); ++i) {
    if (kept[i])
      keptBefore.push_back(&before[i]);
    else
      AddDamage(damage, before[i].bounds);
  }
  // The blits both frames draw, in each frame's order: where the orders differ, what lies
  // on top may have changed.
  for (size_t i = 0; i < keptAfter.size(); ++i) {
    if (*keptAfter[i] == *keptBefore[i]) continue;
    AddDamage(damage, keptAfter[i]->bounds);
    AddDamage(damage, keptBefore[i]->bounds);
  }
  return damage;
}

}  // namespace host::sdl
