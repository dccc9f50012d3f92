#pragma once
// Draws the engine's draw list on the page's canvas: the virtual screen letterboxed into
// the canvas's device pixels, sprites painted once per size and kept as canvases.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/sdl/letterbox.h"

namespace host::web {

class WebRenderer : public Renderer {
 public:
  void Draw(const std::vector<DrawItem>& items, Vec2 screenSize) override;
  const sdl::Letterbox& letterbox() const { return letterbox_; }
  // True once after each drawn frame.
  bool TakeDrawn();

 private:
  struct Picture {
    int id, width, height;
    uint64_t lastUsed;
  };
  void DrawImage(const DrawItem& item);
  void DrawText(const DrawItem& item);
  int SpriteFor(const Sprite& sprite, Vec2 pixels);  // -1: none
  void Evict();

  sdl::Letterbox letterbox_;
  std::map<std::string, std::vector<Picture>> pictures_;
  std::set<std::string> unknown_;
  int nextId_ = 0;
  uint64_t frame_ = 0;
  bool drawn_ = false;
};

}  // namespace host::web
