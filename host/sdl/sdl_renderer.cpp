#include "host/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "host/log.h"
#include "host/sdl/image_library.h"

namespace host::sdl {
namespace {

constexpr SDL_Color kBars{12, 16, 14, 255};  // the letterbox around the virtual screen

Uint8 Channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return Uint8(std::lround(std::min(v, 1.f) * 255));
}

SDL_Color Tint(const Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Pixel counts from world sizes, bounded so that a broken size cannot overflow an int.
int Pixels(float v) {
  if (!(v > 0)) return 0;
  return int(std::lround(std::min(v, 1e6f)));
}

// Whole pixels keep a texture painted at the drawn size copied one to one, unscaled.
float Whole(float v) {
  return std::round(std::clamp(v, -1e6f, 1e6f));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), sprites_(renderer), text_(renderer, std::move(fonts)) {
  SDL_RendererInfo info;
  keepsPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                 std::strcmp(info.name, "software") == 0;
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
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
  const Letterbox box = Letterbox::Fit(screenSize, {float(w), float(h)});
  if (w != output_.w || h != output_.h || box.scale != letterbox_.scale ||
      box.offset != letterbox_.offset)
    redrawAll_ = true;
  letterbox_ = box;
  output_ = {0, 0, w, h};
  screen_ = {int(std::floor(box.offset.x)), int(std::floor(box.offset.y)),
             int(std::ceil(screenSize.x * box.scale)), int(std::ceil(screenSize.y * box.scale))};

  blits_.clear();
  for (const DrawItem& item : items) {
    switch (item.kind) {
      case DrawItem::Kind::Image:
        AddImage(item);
        break;
      case DrawItem::Kind::Text:
        AddText(item);
        break;
      case DrawItem::Kind::Particle:
        AddRect(item, {white_, true});
        break;
    }
  }
  sprites_.EndFrame();
  text_.EndFrame();

  const std::vector<PixelRect> changed =
      RedrawArea<Blit, BlitHash>(shown_, blits_, output_, std::exchange(redrawAll_, false));
  std::swap(shown_, blits_);
  if (changed.empty()) return;
  if (!keepsPixels_) {
    // Nothing of the last frame can be counted on: the whole frame is drawn again.
    damage_.assign(1, output_);
    Paint(output_);
    return;
  }
  for (const PixelRect& r : changed) {
    Paint(r);
    AddDamage(damage_, r);
  }
}

void SdlRenderer::Paint(const PixelRect& area) {
  const SDL_Rect whole = ToSdl(area);
  SDL_RenderSetClipRect(renderer_, &whole);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
  SDL_RenderFillRect(renderer_, &whole);
  const PixelRect inside = area.Intersection(screen_);
  if (!inside.empty()) {
    const SDL_Rect clip = ToSdl(inside);
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const Blit& b : shown_) {
      if (!b.bounds.Overlaps(inside)) continue;
      if (!b.texture) {
        SDL_SetRenderDrawBlendMode(renderer_, b.blend);
        SDL_SetRenderDrawColor(renderer_, b.tint.r, b.tint.g, b.tint.b, b.tint.a);
        SDL_RenderFillRectF(renderer_, &b.dst);
        continue;
      }
      SDL_SetTextureColorMod(b.texture, b.tint.r, b.tint.g, b.tint.b);
      SDL_SetTextureAlphaMod(b.texture, b.tint.a);
      SDL_SetTextureBlendMode(b.texture, b.blend);
      SDL_RenderCopyExF(renderer_, b.texture, nullptr, &b.dst, b.angle, &b.pivot,
                        b.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Present() {
  if (damage_.empty()) return;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!keepsPixels_) {
    SDL_RenderPresent(renderer_);
  } else if (window) {
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& r : damage_) rects.push_back(ToSdl(r));
    SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
  } else {
    SDL_RenderFlush(renderer_);  // a renderer into a surface: the pixels are there now
  }
  damage_.clear();
}

void SdlRenderer::AddBlit(Blit b) {
  b.bounds = BoundsOf(b.dst, b.angle, b.pivot);
  blits_.push_back(b);
}

void SdlRenderer::AddRect(const DrawItem& item, SpriteTexture texture) {
  if (!texture.texture) return;
  const float s = letterbox_.scale;
  const Vec2 c = letterbox_.WorldToDrawable(item.center);
  const float w = Whole(item.size.x * s * std::abs(item.squashX)), h = Whole(item.size.y * s);
  if (!(w >= 1 && h >= 1)) return;  // edge-on in a flip (or a broken size)
  Blit b;
  b.texture = texture.texture;
  b.dst = {Whole(c.x - w / 2), Whole(c.y - h / 2), w, h};
  // World angles turn counter-clockwise with y up; on screen y points down.
  b.angle = -item.rotation;
  b.pivot = {w / 2, h / 2};
  b.flip = item.squashX < 0;
  b.tint = Tint(item.color);
  if (texture.opaque && b.tint.a == 255) b.blend = SDL_BLENDMODE_NONE;
  // A plain rectangle is filled: stretching a tinted texture over it costs many times more.
  if (texture.texture == white_ && std::fmod(b.angle, 360.0) == 0) b.texture = nullptr;
  AddBlit(b);
}

void SdlRenderer::AddImage(const DrawItem& item) {
  SpriteTexture texture{white_, true};
  if (item.sprite) {
    const Vec2 pixels{Whole(item.size.x * letterbox_.scale), Whole(item.size.y * letterbox_.scale)};
    if (pixels.x >= 1 && pixels.y >= 1)
      if (SpriteTexture t = sprites_.Get(*item.sprite, pixels); t.texture) texture = t;
  }
  AddRect(item, texture);
}

void SdlRenderer::AddText(const DrawItem& item) {
  const float s = letterbox_.scale;
  const int pixelSize = Pixels(item.fontSize * s);
  if (pixelSize < 3) return;
  const float boxWidth = item.size.x * s;
  const TextTextures::Block* block =
      text_.Get(item.text, pixelSize, item.bold, Pixels(boxWidth), Pixels(item.size.y * s));
  if (!block) return;
  const Vec2 c = letterbox_.WorldToDrawable(item.center);
  float y = c.y - float(block->lineHeight) * block->lines.size() / 2;
  for (const auto& line : block->lines) {
    if (line.texture) {
      float x = item.align == TextAlign::Left    ? c.x - boxWidth / 2
                : item.align == TextAlign::Right ? c.x + boxWidth / 2 - line.width
                                                 : c.x - line.width / 2.f;
      Blit b;
      b.texture = line.texture;
      b.dst = {Whole(x), Whole(y), float(line.width), float(line.height)};
      b.angle = -item.rotation;
      b.pivot = {c.x - b.dst.x, c.y - b.dst.y};  // the whole block turns about its centre
      b.tint = Tint(item.color);
      AddBlit(b);
    }
    y += block->lineHeight;
  }
}

bool SdlRenderer::SaveScreenshot(const std::string& path) const {
  std::string error;
  const ImageLibrary* images = ImageLibrary::Get(error);
  if (!images) {
    Log::Error("Could not save the screenshot " + path + ": " + error);
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0 &&
            images->SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("Could not save the screenshot " + path + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace host::sdl
