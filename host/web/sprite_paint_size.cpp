#include "host/web/sprite_paint_size.h"

#include <algorithm>
#include <cmath>

namespace host::web {
namespace {

constexpr float kMinSide = 4;
constexpr float kMaxSide = 4096;

}  // namespace

Vec2 SpritePaintSize(Vec2 pixels) {
  float longest = std::clamp(std::max(pixels.x, pixels.y), kMinSide, kMaxSide);
  // Steps of 2^(1/4): the size is rounded up to the next step, keeping the aspect.
  float step = std::exp2(std::ceil(std::log2(longest) * 4 - 1e-4f) / 4);
  float factor = step / std::max(std::max(pixels.x, pixels.y), 1e-3f);
  return {std::clamp(std::ceil(pixels.x * factor), 1.f, kMaxSide),
          std::clamp(std::ceil(pixels.y * factor), 1.f, kMaxSide)};
}

bool SpritePictureFits(int width, int height, Vec2 pixels) {
  return width >= pixels.x - 0.5f && height >= pixels.y - 0.5f && width <= 2 * pixels.x + 1 &&
         height <= 2 * pixels.y + 1;
}

}  // namespace host::web
