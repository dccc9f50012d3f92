#include "host/web/web_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/log.h"
#include "host/picture_choice.h"
#include "host/resources.h"
#include "host/web/web_js.h"

namespace host::web {
namespace {

constexpr uint64_t kEvictAfterFrames = 600;
constexpr float kMaxSide = 4096;
// A sprite painted this recently at another size is still changing size (a card growing as
// it is picked up, held for the length of a drag): it is drawn scaled from the nearest
// picture until its size has held for this many frames, then painted at that size.
constexpr uint64_t kSettleFrames = 90;
// Painting ahead keeps to pictures this small (a card is about 30 000 pixels on a phone):
// a larger one would stall the page as long as painting it when it is needed.
constexpr int kMaxPaintAheadPixels = 120000;
// Pictures larger than this (the board's felt, which fills the screen) are painted smaller
// and drawn scaled up: they are soft, and painting them whole would stall the page's start
// for the better part of a second on a phone.
constexpr float kMaxPaintedPixels = 600000;

Vec2 PaintedPixels(Vec2 wanted) {
  const float area = wanted.x * wanted.y;
  if (area <= kMaxPaintedPixels) return wanted;
  const float shrink = std::sqrt(kMaxPaintedPixels / area);
  return {wanted.x * shrink, wanted.y * shrink};
}

// 0xRRGGBBAA words to the canvas's byte order.
std::vector<uint8_t> CanvasBytes(const PixelImage& image) {
  std::vector<uint8_t> bytes(image.rgba.size() * 4);
  for (size_t i = 0; i < image.rgba.size(); ++i) {
    const uint32_t p = image.rgba[i];
    bytes[4 * i] = uint8_t(p >> 24);
    bytes[4 * i + 1] = uint8_t(p >> 16);
    bytes[4 * i + 2] = uint8_t(p >> 8);
    bytes[4 * i + 3] = uint8_t(p);
  }
  return bytes;
}

}  // namespace

void WebRenderer::Draw(const std::vector<DrawItem>& items, Vec2 screenSize) {
  items_ = items;
  screenSize_ = screenSize;
  pending_ = true;
}

void WebRenderer::Present() {
  if (!pending_ && !redrawAll_) return;
  const int width = upturn_js_canvas_width(), height = upturn_js_canvas_height();
  const double pixelRatio = upturn_js_pixel_ratio();
  if (width != shownWidth_ || height != shownHeight_ || pixelRatio != shownPixelRatio_)
    redrawAll_ = pending_ = true;  // and the pieces are placed again for the new size
  shownWidth_ = width, shownHeight_ = height, shownPixelRatio_ = pixelRatio;
  if (std::exchange(pending_, false)) {
    letterbox_ = sdl::Letterbox::Fit(screenSize_, {float(width), float(height)});
    pieces_.clear();
    for (const DrawItem& item : items_) {
      if (item.kind == DrawItem::Kind::Text)
        AddText(item);
      else
        AddImage(item);
    }
  } else {
    pieces_ = shown_;  // the same frame again, with the very pictures it was drawn with
  }
  const std::vector<PixelRect> area = RedrawArea<CanvasPiece, CanvasPieceHash>(
      shown_, pieces_, {0, 0, width, height}, std::exchange(redrawAll_, false));
  std::swap(shown_, pieces_);
  if (++frame_ % 120 == 0) Evict();
  if (area.empty()) return;
  const float screenX = std::floor(letterbox_.offset.x), screenY = std::floor(letterbox_.offset.y);
  const float screenW = std::ceil(screenSize_.x * letterbox_.scale);
  const float screenH = std::ceil(screenSize_.y * letterbox_.scale);
  double drawn = 0;
  for (const PixelRect& r : area) {
    upturn_js_begin(r.x, r.y, r.w, r.h, screenX, screenY, screenW, screenH);
    for (const CanvasPiece& piece : shown_)
      if (piece.bounds.Overlaps(r)) DrawPiece(piece);
    upturn_js_end();
    drawn += double(r.w) * r.h;
  }
  const double canvas = double(width) * height;
  upturn_js_drawn(area.size() == 1 && area[0] == PixelRect{0, 0, width, height}, drawn / canvas);
}

void WebRenderer::AddImage(const DrawItem& item) {
  const float s = letterbox_.scale;
  const float w = item.size.x * s, h = item.size.y * s;
  if (!(w * std::abs(item.squashX) >= 0.05f && h >= 0.05f)) return;  // edge-on in a flip
  CanvasPiece p;
  if (item.kind == DrawItem::Kind::Image && item.sprite && w >= 1 && h >= 1)
    p.sprite = SpriteFor(*item.sprite, {w, h});
  const Vec2 c = letterbox_.WorldToDrawable(item.center);
  p.cx = c.x, p.cy = c.y, p.w = w, p.h = h;
  p.rotation = item.rotation, p.squash = item.squashX;
  p.r = item.color.r, p.g = item.color.g, p.b = item.color.b, p.a = item.color.a;
  p.bounds = ImageBounds(p);
  pieces_.push_back(std::move(p));
}

void WebRenderer::AddText(const DrawItem& item) {
  const float s = letterbox_.scale;
  const float pixelSize = std::round(std::min(item.fontSize * s, 400.f));
  if (!(pixelSize >= 3) || item.text.empty()) return;
  CanvasPiece p;
  p.text = true;
  const Vec2 c = letterbox_.WorldToDrawable(item.center);
  p.cx = c.x, p.cy = c.y, p.w = item.size.x * s, p.h = item.size.y * s;
  p.rotation = item.rotation;
  p.r = item.color.r, p.g = item.color.g, p.b = item.color.b, p.a = item.color.a;
  const FittedText& fitted = Fitted(item.text, int(pixelSize), item.bold, p.w, p.h);
  for (const std::string& line : fitted.lines) p.words += (p.words.empty() ? "" : "\n") + line;
  p.pixelSize = float(fitted.pixelSize), p.bold = item.bold, p.align = int(item.align);
  p.bounds = TextBounds(p, p.w > 0 ? 0 : WidestLine(p));
  pieces_.push_back(std::move(p));
}

float WebRenderer::WidestLine(const CanvasPiece& p) {
  // Texts without a box are few and short (a score, a caption); the map is emptied now and
  // then so that a text that changes every second does not grow it.
  if (widestLines_.size() > 512) widestLines_.clear();
  const std::string key = std::to_string(p.pixelSize) + (p.bold ? "b|" : "|") + p.words;
  auto [it, added] = widestLines_.try_emplace(key, 0.f);
  if (added) it->second = float(upturn_js_text_width(p.words.c_str(), p.pixelSize, p.bold));
  return it->second;
}

const FittedText& WebRenderer::Fitted(const std::string& text, int pixelSize, bool bold,
                                      float boxWidth, float boxHeight) {
  // Emptied now and then, like the widths, so that a text that changes every second does
  // not grow it.
  if (fitted_.size() > 512) fitted_.clear();
  const int w = int(boxWidth), h = int(boxHeight);
  const std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(w) + 'x' +
                          std::to_string(h) + '|' + text;
  auto [it, added] = fitted_.try_emplace(key);
  if (!added) return it->second;
  // Measured at the label's own size and scaled, as the window does.
  const TextMetrics metrics{
      .width =
          [&](const std::string& line, int size) {
            return int(upturn_js_text_width(line.c_str(), pixelSize, bold) * size / pixelSize);
          },
      .lineSkip = [](int size) { return int(std::round(size * kLineHeight)); }};
  it->second = FitText(text, pixelSize, w, h, metrics);
  return it->second;
}

void WebRenderer::DrawPiece(const CanvasPiece& p) {
  if (p.text)
    upturn_js_text(p.words.c_str(), p.pixelSize, p.bold, p.align, p.cx, p.cy, p.w, p.h, p.r, p.g,
                   p.b, p.a, p.rotation);
  else
    upturn_js_image(p.sprite, p.cx, p.cy, p.w, p.h, p.rotation, p.squash, p.r, p.g, p.b, p.a);
}

int WebRenderer::SpriteFor(const Sprite& sprite, Vec2 drawn) {
  if (unknown_.count(sprite.path)) return -1;
  const int w = int(std::clamp(std::round(drawn.x), 1.f, kMaxSide));
  const int h = int(std::clamp(std::round(drawn.y), 1.f, kMaxSide));
  auto& pictures = pictures_[sprite.path];
  const auto [exact, near] = ChoosePicture(pictures, w, h);
  Picture* use = exact;
  if (exact) settledSize_[{sprite.size.x, sprite.size.y}] = {w, h};
  if (!use) {
    auto last = lastPainted_.find(sprite.path);
    const bool resizing = last != lastPainted_.end() && frame_ - last->second < kSettleFrames;
    use = resizing && near ? near : Paint(sprite, w, h, pictures);
  }
  if (!use) return -1;
  use->lastUsed = frame_;
  return use->id;
}

WebRenderer::Picture* WebRenderer::Paint(const Sprite& sprite, int w, int h,
                                         std::vector<Picture>& pictures) {
  Sprite wanted = sprite;
  wanted.size = PaintedPixels({float(w), float(h)});  // the painter paints the pixels asked for
  auto image = Resources::PaintSprite(wanted);
  if (!image || image->width <= 0 || image->height <= 0 ||
      image->rgba.size() != size_t(image->width) * image->height) {
    unknown_.insert(sprite.path);
    Log::Error("No picture for the sprite \"" + sprite.path + "\"; drawn as a plain rectangle");
    return nullptr;
  }
  const int id = nextId_++;
  upturn_js_sprite_upload(id, CanvasBytes(*image).data(), image->width, image->height, w, h);
  lastPainted_[sprite.path] = frame_;
  pictures.push_back({id, w, h, frame_});
  return &pictures.back();
}

bool WebRenderer::PaintAhead() {
  for (const auto& [natural, settled] : settledSize_) {
    const int w = settled.first, h = settled.second;
    if (w * h > kMaxPaintAheadPixels) continue;
    for (const Sprite& sprite : Resources::SpritesSized({natural.first, natural.second})) {
      if (unknown_.count(sprite.path)) continue;
      auto& pictures = pictures_[sprite.path];
      const bool painted = std::any_of(pictures.begin(), pictures.end(), [&](const Picture& p) {
        return p.width == w && p.height == h;
      });
      if (painted) continue;
      Paint(sprite, w, h, pictures);
      return true;
    }
  }
  return false;
}

void WebRenderer::Evict() {
  for (auto& [path, pictures] : pictures_) {
    // The latest picture of a path stays: card faces wait a whole game to be shown again.
    const auto latest = std::max_element(
        pictures.begin(), pictures.end(),
        [](const Picture& a, const Picture& b) { return a.lastUsed < b.lastUsed; });
    const int keep = latest == pictures.end() ? -1 : latest->id;
    std::erase_if(pictures, [&](const Picture& p) {
      if (p.id == keep || frame_ - p.lastUsed < kEvictAfterFrames) return false;
      upturn_js_sprite_free(p.id);
      return true;
    });
  }
}

}  // namespace host::web
