#include "assets/art/rank_glyphs.h"

#include <array>

#include "assets/art/shapes.h"

namespace assets {
namespace {

using Strokes = std::vector<std::vector<P>>;

std::vector<P> Join(std::vector<P> a, const std::vector<P>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Strokes Turned(Strokes s, float width) {  // a half turn inside the glyph box
  for (auto& line : s)
    for (auto& p : line) p = {width - p.x, 1 - p.y};
  return s;
}

Strokes Six() {
  return {Arc({0.3f, 0.69f}, 0.28f, 0.29f, 0, 360, 32),
          Curve({0.02f, 0.69f}, {0.02f, 0.04f}, {0.52f, 0.03f})};
}

std::array<Glyph, 14> BuildGlyphs() {
  std::array<Glyph, 14> g;
  g[1].strokes = {{{0.f, 1.f}, {0.3f, 0.f}, {0.6f, 1.f}}, {{0.11f, 0.66f}, {0.49f, 0.66f}}};
  g[2].strokes = {Join(Arc({0.3f, 0.29f}, 0.27f, 0.27f, -165, 25), {{0.0f, 1.f}, {0.62f, 1.f}})};
  g[3].strokes = {Arc({0.3f, 0.26f}, 0.25f, 0.24f, -160, 90),
                  Arc({0.3f, 0.73f}, 0.29f, 0.27f, -90, 155)};
  g[4].strokes = {{{0.46f, 1.f}, {0.46f, 0.f}, {0.f, 0.7f}, {0.64f, 0.7f}}};
  g[5].strokes = {Join({{0.56f, 0.f}, {0.1f, 0.f}, {0.06f, 0.44f}},
                       Arc({0.3f, 0.68f}, 0.3f, 0.31f, -130, 150))};
  g[6].strokes = Six();
  g[7].strokes = {{{0.f, 0.f}, {0.62f, 0.f}, {0.2f, 1.f}}};
  g[8].strokes = {Arc({0.3f, 0.25f}, 0.23f, 0.23f, 0, 360, 32),
                  Arc({0.3f, 0.73f}, 0.29f, 0.26f, 0, 360, 32)};
  g[9].strokes = Turned(Six(), 0.6f);
  g[10].width = 0.92f;
  g[10].strokes = {{{0.02f, 0.16f}, {0.18f, 0.f}, {0.18f, 1.f}},
                   Arc({0.66f, 0.5f}, 0.24f, 0.5f, 0, 360, 40)};
  g[11].strokes = {
      Join({{0.22f, 0.f}, {0.56f, 0.f}, {0.56f, 0.68f}}, Arc({0.3f, 0.68f}, 0.26f, 0.32f, 0, 165))};
  g[12].width = 0.68f;
  g[12].strokes = {Arc({0.34f, 0.47f}, 0.33f, 0.47f, 0, 360, 40), {{0.42f, 0.7f}, {0.7f, 1.02f}}};
  g[13].strokes = {
      {{0.04f, 0.f}, {0.04f, 1.f}}, {{0.6f, 0.f}, {0.04f, 0.62f}}, {{0.22f, 0.42f}, {0.62f, 1.f}}};
  return g;
}

}  // namespace

const Glyph& RankGlyph(int rank) {
  static const std::array<Glyph, 14> glyphs = BuildGlyphs();
  return glyphs[rank >= 1 && rank <= 13 ? rank : 1];
}

Sdf GlyphShape(const Glyph& glyph, P topLeft, float height, float stroke) {
  return [&glyph, topLeft, height, stroke](P p) {
    P local{(p.x - topLeft.x) / height, (p.y - topLeft.y) / height};
    float d = 1e9f;
    for (const auto& line : glyph.strokes) d = std::min(d, Polyline(local, line));
    return (d - stroke / 2) * height;
  };
}

Box GlyphBox(const Glyph& glyph, P topLeft, float height, float stroke) {
  float pad = stroke * height;
  return {topLeft.x - pad, topLeft.y - pad, topLeft.x + glyph.width * height + pad,
          topLeft.y + height * 1.05f + pad};
}

}  // namespace assets
