// Paints the page's home-screen icons with the game's own art, at build time: for each size
// given, SIZE.rgba in the output folder (RGBA bytes, rows from the top), which
// web/tools/rgba_to_png.mjs turns into the PNG files the page's manifest names.
//
//   node upturn_web_icons.js OUT_DIR 192 512

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/number_parse.h"
#include "assets/generated_assets.h"
#include "host/engine.h"
#include "host/resources.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: upturn_web_icons OUT_DIR SIZE...\n";
    return 2;
  }
  host::Engine engine(host::EngineConfig{});
  assets::RegisterGeneratedAssets();
  for (int i = 2; i < argc; ++i) {
    const auto size = app::ParseWhole(argv[i], 16, 1024);
    auto icon =
        size ? host::Resources::PaintSprite({"UI/AppIcon", {float(*size), float(*size)}}) : nullptr;
    if (!icon) {
      std::cerr << "upturn_web_icons: cannot paint an icon of size " << argv[i] << '\n';
      return 1;
    }
    std::ofstream out(std::string(argv[1]) + "/" + argv[i] + ".rgba", std::ios::binary);
    for (uint32_t p : icon->rgba) {
      const char bytes[4] = {char(p >> 24), char(p >> 16), char(p >> 8), char(p)};
      out.write(bytes, 4);
    }
    if (!out) return 1;
  }
  return 0;
}
