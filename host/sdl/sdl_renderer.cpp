#include "host/sdl/sdl_renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/log.h"

namespace host::sdl {
namespace {

constexpr SDL_Color kBars{12, 16, 14, 255};  // the letterbox around the virtual screen

Uint8 Channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return Uint8(std::lround(std::min(v, 1.f) * 255));
}

// Pixel counts from world sizes, bounded so that a broken size cannot overflow an int.
int Pixels(float v) {
  if (!(v > 0)) return 0;
  return int(std::lround(std::min(v, 1e6f)));
}

void Tint(SDL_Texture* t, const Color& c) {
  SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(t, Channel(c.a));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), text_(renderer) {
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  if (white_) {
    std::vector<uint32_t> px(16, 0xFFFFFFFF);
    SDL_UpdateTexture(white_, nullptr, px.data(), 16);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
}

SdlRenderer::~SdlRenderer() {
  if (white_) SDL_DestroyTexture(white_);
}

void SdlRenderer::Draw(const std::vector<DrawItem>& items, Vec2 screenSize) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  letterbox_ = Letterbox::Fit(screenSize, {float(w), float(h)});
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
  SDL_RenderClear(renderer_);
  SDL_Rect screen{int(std::floor(letterbox_.offset.x)), int(std::floor(letterbox_.offset.y)),
                  int(std::ceil(screenSize.x * letterbox_.scale)),
                  int(std::ceil(screenSize.y * letterbox_.scale))};
  SDL_RenderSetClipRect(renderer_, &screen);
  for (const DrawItem& item : items) {
    switch (item.kind) {
      case DrawItem::Kind::Image:
        DrawImage(item);
        break;
      case DrawItem::Kind::Text:
        DrawText(item);
        break;
      case DrawItem::Kind::Particle:
        DrawRect(item, white_);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  sprites_.EndFrame();
  text_.EndFrame();
  drawn_ = true;
}

void SdlRenderer::DrawRect(const DrawItem& item, SDL_Texture* texture) {
  if (!texture) return;
  const float s = letterbox_.scale;
  const Vec2 c = letterbox_.WorldToDrawable(item.center);
  const float w = item.size.x * s * std::abs(item.squashX), h = item.size.y * s;
  if (!(w >= 0.05f && h >= 0.05f)) return;  // edge-on in a flip (or a broken size)
  Tint(texture, item.color);
  SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  // World angles turn counter-clockwise with y up; on screen y points down.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, nullptr,
                    item.squashX < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::DrawImage(const DrawItem& item) {
  SDL_Texture* texture = white_;
  if (item.sprite) {
    const Vec2 pixels{item.size.x * letterbox_.scale, item.size.y * letterbox_.scale};
    if (pixels.x >= 1 && pixels.y >= 1)
      if (SDL_Texture* t = sprites_.Get(*item.sprite, pixels)) texture = t;
  }
  DrawRect(item, texture);
}

void SdlRenderer::DrawText(const DrawItem& item) {
  const float s = letterbox_.scale;
  const int pixelSize = Pixels(item.fontSize * s);
  if (pixelSize < 3) return;
  const float boxWidth = item.size.x * s;
  const TextTextures::Block* block = text_.Get(item.text, pixelSize, item.bold, Pixels(boxWidth));
  if (!block) return;
  const Vec2 c = letterbox_.WorldToDrawable(item.center);
  float y = c.y - float(block->lineHeight) * block->lines.size() / 2;
  for (const auto& line : block->lines) {
    if (line.texture) {
      float x = item.align == TextAlign::Left    ? c.x - boxWidth / 2
                : item.align == TextAlign::Right ? c.x + boxWidth / 2 - line.width
                                                 : c.x - line.width / 2.f;
      SDL_FRect dst{std::round(x), std::round(y), float(line.width), float(line.height)};
      SDL_FPoint pivot{c.x - dst.x, c.y - dst.y};  // the whole block turns about its centre
      Tint(line.texture, item.color);
      SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, -item.rotation, &pivot,
                        SDL_FLIP_NONE);
    }
    y += block->lineHeight;
  }
}

bool SdlRenderer::TakeDrawn() {
  return std::exchange(drawn_, false);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("Could not save the screenshot " + path + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace host::sdl
