#pragma once
// Draws the engine's draw list into an SDL renderer: the virtual screen letterboxed into
// the drawable pixels, items in order with their turn, squash, tint and alpha.

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "host/backend.h"
#include "host/sdl/letterbox.h"
#include "host/sdl/sprite_textures.h"
#include "host/sdl/text_textures.h"

namespace host::sdl {

class SdlRenderer : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Draw(const std::vector<DrawItem>& items, Vec2 screenSize) override;

  // Whether a frame was drawn since the last call (a frame is presented only then).
  bool TakeDrawn();
  // The letterbox of the last drawn frame (input maps the pointer through it).
  const Letterbox& letterbox() const { return letterbox_; }
  // Writes what was drawn as a PNG; call after Draw and before presenting.
  bool SaveScreenshot(const std::string& path) const;

 private:
  void DrawImage(const DrawItem& item);
  void DrawText(const DrawItem& item);
  void DrawRect(const DrawItem& item, SDL_Texture* texture);

  SDL_Renderer* renderer_;
  SDL_Texture* white_ = nullptr;
  SpriteTextures sprites_;
  TextTextures text_;
  Letterbox letterbox_;
  bool drawn_ = false;
};

}  // namespace host::sdl
