#pragma once
// Sprites are named pictures. The engine only needs their path and size; a backend that
// draws asks the registered painter for their pixels the first time it shows one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/math.h"

namespace host {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;  // row-major from the top row, 0xRRGGBBAA
};

struct Sprite {
  std::string path;
  Vec2 size{};  // natural size in layout units
};

}  // namespace host
