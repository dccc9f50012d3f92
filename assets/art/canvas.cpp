#include "assets/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

Rgba Hex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(size_t(w_) * h_ * 4, 0.f) {}

void Canvas::Fill(const Sdf& shape, const Box& box, const Paint& paint) {
  // One pixel of slack on each side for the blended edge.
  int x0 = std::max(0, int(std::floor(box.x0)) - 1);
  int y0 = std::max(0, int(std::floor(box.y0)) - 1);
  int x1 = std::min(w_, int(std::ceil(box.x1)) + 1);
  int y1 = std::min(h_, int(std::ceil(box.y1)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      P p{x + 0.5f, y + 0.5f};
      float coverage = std::clamp(0.5f - shape(p), 0.f, 1.f);
      if (coverage <= 0) continue;
      Rgba c = paint(p);
      float a = std::clamp(c.a, 0.f, 1.f) * coverage;
      float* d = &px_[(size_t(y) * w_ + x) * 4];
      d[0] = c.r * a + d[0] * (1 - a);
      d[1] = c.g * a + d[1] * (1 - a);
      d[2] = c.b * a + d[2] * (1 - a);
      d[3] = a + d[3] * (1 - a);
    }
  }
}

void Canvas::Fill(const Sdf& shape, const Box& box, Rgba color) {
  Fill(shape, box, [color](P) { return color; });
}

void Canvas::FillAll(const Paint& paint) {
  Fill([](P) { return -1.f; }, Box{0, 0, float(w_), float(h_)}, paint);
}

void Canvas::Clip(const Sdf& shape) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      float coverage = std::clamp(0.5f - shape(P{x + 0.5f, y + 0.5f}), 0.f, 1.f);
      float* d = &px_[(size_t(y) * w_ + x) * 4];
      for (int i = 0; i < 4; ++i) d[i] *= coverage;
    }
  }
}

Rgba Canvas::At(int x, int y) const {
  const float* d = &px_[(size_t(y) * w_ + x) * 4];
  if (d[3] <= 0) return {0, 0, 0, 0};
  return {d[0] / d[3], d[1] / d[3], d[2] / d[3], d[3]};
}

std::shared_ptr<const host::PixelImage> Canvas::ToImage() const {
  auto image = std::make_shared<host::PixelImage>();
  image->width = w_;
  image->height = h_;
  image->rgba.resize(size_t(w_) * h_);
  auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      Rgba c = At(x, y);
      image->rgba[size_t(y) * w_ + x] =
          byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
    }
  }
  return image;
}

}  // namespace assets
