// Paints one of the game's pictures with its own art code, at build time: the page's
// home-screen icons. The RGBA bytes (rows from the top) go to OUT, which
// web/tools/rgba_to_png.mjs turns into a PNG.
//
//   node upturn_web_pictures.js SPRITE WIDTH HEIGHT OUT [SHARE]
//
// With SHARE (0.5 to 1) the picture is opaque, as a touch icon or a maskable icon must be:
// the sprite painted at that share of the size, centred on its own background carried out
// to the edges, row by row (a maskable icon's system cuts its edges off, so its art keeps
// to the middle).

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/number_parse.h"
#include "assets/generated_assets.h"
#include "host/engine.h"
#include "host/resources.h"

namespace {

// Straight-alpha `over` of one 0xRRGGBBAA pixel onto an opaque one.
uint32_t Over(uint32_t top, uint32_t under) {
  const uint32_t a = top & 255;
  uint32_t out = 255;
  for (int shift = 8; shift <= 24; shift += 8) {
    const uint32_t t = (top >> shift) & 255, u = (under >> shift) & 255;
    out |= ((t * a + u * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// The sprite's background at a row: the colour just inside its left edge, from the nearest
// row toward the middle where that is opaque (a rounded corner is not).
uint32_t BackgroundAt(const host::PixelImage& art, int row) {
  const int x = art.width / 16;
  row = std::clamp(row, 0, art.height - 1);
  const int toMiddle = row < art.height / 2 ? 1 : -1;
  for (int y = row; y >= 0 && y < art.height; y += toMiddle) {
    const uint32_t p = art.rgba[size_t(y) * art.width + x];
    if ((p & 255) == 255) return p;
  }
  return art.rgba[size_t(art.height / 2) * art.width + art.width / 2] | 255;
}

// The painted sprite in the middle of an opaque w x h picture of its own background.
std::vector<uint32_t> OnItsOwnColour(const host::PixelImage& art, int w, int h) {
  const int left = (w - art.width) / 2, top = (h - art.height) / 2;
  std::vector<uint32_t> out(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    std::fill_n(out.begin() + ptrdiff_t(y) * w, w, BackgroundAt(art, y - top));
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      uint32_t& p = out[size_t(top + y) * w + left + x];
      p = Over(art.rgba[size_t(y) * art.width + x], p);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::cerr << "usage: upturn_web_pictures SPRITE WIDTH HEIGHT OUT [SHARE]\n";
    return 2;
  }
  host::Engine engine(host::EngineConfig{});
  assets::RegisterGeneratedAssets();
  const auto width = app::ParseWhole(argv[2], 16, 2048);
  const auto height = app::ParseWhole(argv[3], 16, 2048);
  const std::optional<double> share = argc == 6 ? app::ParseDecimal(argv[5], 0.5, 1) : 1.0;
  if (!width || !height || !share) {
    std::cerr << "upturn_web_pictures: bad size or share\n";
    return 2;
  }
  const float w = float(std::round(*width * *share)), h = float(std::round(*height * *share));
  auto picture = host::Resources::PaintSprite({argv[1], {w, h}});
  if (!picture || picture->rgba.size() != size_t(picture->width) * picture->height ||
      picture->width > *width || picture->height > *height) {
    std::cerr << "upturn_web_pictures: cannot paint " << argv[1] << " at " << w << "x" << h << '\n';
    return 1;
  }
  const std::vector<uint32_t> pixels =
      argc == 6 ? OnItsOwnColour(*picture, int(*width), int(*height)) : picture->rgba;
  std::ofstream out(argv[4], std::ios::binary);
  for (uint32_t p : pixels) {
    const char bytes[4] = {char(p >> 24), char(p >> 16), char(p >> 8), char(p)};
    out.write(bytes, 4);
  }
  return out ? 0 : 1;
}
