// Sizes sprites are painted at, and the edge colour bleed that keeps scaled edges clean.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "host/sdl/sprite_textures.h"

namespace {

using host::sdl::SpriteTextures;

TEST(SpriteTextures, PaintSizeIsNeverSmallerAndAtMostAStepLarger) {
  for (float w : {1.f, 7.f, 45.f, 99.5f, 100.f, 333.f, 1080.f}) {
    for (float aspect : {1.4f, 1.f, 0.5f, 16 / 9.f}) {
      host::Vec2 want{w, w * aspect};
      host::Vec2 got = SpriteTextures::PaintSize(want);
      EXPECT_GE(got.x, want.x - 1e-3f) << w << " " << aspect;
      EXPECT_GE(got.y, want.y - 1e-3f) << w << " " << aspect;
      if (std::max(want.x, want.y) >= 8) {
        EXPECT_LE(got.x, want.x * 1.2f + 1) << w << " " << aspect;
        EXPECT_NEAR(got.y / got.x, want.y / want.x, 2.f / got.x) << "keeps the aspect";
      }
    }
  }
}

TEST(SpriteTextures, AGrowingCardIsPaintedAtFewSizes) {
  std::set<std::pair<float, float>> sizes;
  for (int i = 0; i <= 50; ++i) {
    float s = 1 + 0.1f * i / 50;  // picked up: scaled to 1.1
    host::Vec2 p = SpriteTextures::PaintSize({100 * s, 140 * s});
    sizes.insert({p.x, p.y});
  }
  EXPECT_LE(sizes.size(), 2u);
}

TEST(SpriteTextures, TransparentPixelsTakeTheColourOfVisibleNeighbours) {
  // A 3x1 strip: opaque white, transparent black, transparent black far from anything.
  std::vector<uint32_t> px = {0xFFFFFFFF, 0x00000000, 0x00000000, 0x00000000};
  host::sdl::BleedEdges(px, 4, 1);
  EXPECT_EQ(px[0], 0xFFFFFFFFu) << "visible pixels stay as they are";
  EXPECT_EQ(px[1], 0xFFFFFF00u) << "white colour, still fully transparent";
  EXPECT_EQ(px[2], 0x00000000u) << "only direct neighbours take a colour";
}

}  // namespace
