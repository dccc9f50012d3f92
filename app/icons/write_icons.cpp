// upturn-icons OUT_DIR SIZE...: writes the game's own icon, painted by its art code, as
// OUT_DIR/SIZExSIZE/apps/NAME.png for each size: the hicolor theme's layout, ready to
// install. Run by the build, so the installed icons are always the art the game shows.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "assets/art/ui_painter.h"

namespace {

constexpr const char* kIconPath = "UI/AppIcon";

bool WritePng(const host::PixelImage& image, const std::filesystem::path& file) {
  std::vector<uint32_t> pixels = image.rgba;  // 0xRRGGBBAA, SDL's packed RGBA8888
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: upturn-icons OUT_DIR NAME SIZE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    int size = 0;
    auto [end, err] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    if (err != std::errc() || end != arg.data() + arg.size() || size < 8 || size > 1024) {
      std::cerr << "upturn-icons: bad size '" << arg << "'\n";
      return 2;
    }
    const std::filesystem::path folder = out / (arg + "x" + arg) / "apps";
    std::filesystem::create_directories(folder);
    auto image = assets::PaintUiSprite(kIconPath, size, size);
    if (!image || !WritePng(*image, folder / (name + ".png"))) {
      std::cerr << "upturn-icons: could not write the " << arg << " px icon: " << SDL_GetError()
                << '\n';
      return 1;
    }
  }
  return 0;
}
