#pragma once
// Textures of painted sprites, one per sprite and pixel size. Sizes are rounded up to steps
// of about a fifth, so a card that grows while it is dragged is painted once or twice, not
// every frame; a texture up to twice the size wanted is drawn scaled down instead.

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/math.h"
#include "host/sprite.h"

namespace host::sdl {

class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Null when no painter knows the sprite (reported once per path).
  SDL_Texture* Get(const Sprite& sprite, Vec2 pixels);
  // Frees textures that have not been drawn for a while.
  void EndFrame();
  size_t size() const;

  // The pixel size a sprite wanted at `pixels` is painted at.
  static Vec2 PaintSize(Vec2 pixels);

 private:
  struct Entry {
    SDL_Texture* texture;
    int width, height;
    uint64_t lastUsed;
  };
  SDL_Texture* Upload(const PixelImage& image);

  SDL_Renderer* renderer_;
  std::map<std::string, std::vector<Entry>> byPath_;
  std::set<std::string> unknown_;
  uint64_t frame_ = 0;
};

// Gives fully transparent pixels the colour of their visible neighbours, so that scaling
// with linear filtering does not pull dark fringes into anti-aliased edges.
void BleedEdges(std::vector<uint32_t>& rgba, int width, int height);

}  // namespace host::sdl
