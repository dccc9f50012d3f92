// Sizes sprites are painted at and how often, and the edge colour bleed that keeps scaled edges
// clean.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <utility>

#include "host/engine.h"
#include "host/resources.h"
#include "host/sdl/sprite_textures.h"

namespace {

using host::sdl::SpriteTextures;

// A software renderer into a surface and a painter that paints any size asked.
class SpriteTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config.prefsFolder = ::testing::TempDir();
    engine = std::make_unique<host::Engine>(config);
    host::Resources::SetSpritePainter(
        [](const host::Sprite& s) -> std::shared_ptr<const host::PixelImage> {
          auto im = std::make_shared<host::PixelImage>();
          im->width = int(s.size.x), im->height = int(s.size.y);
          im->rgba.assign(size_t(im->width) * im->height, 0xFFFFFFFF);
          return im;
        });
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl) << SDL_GetError();
    textures = std::make_unique<SpriteTextures>(sdl);
  }
  void TearDown() override {
    textures.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  // The size of the texture drawn for the card at that many pixels, one frame.
  std::pair<int, int> Drawn(host::Vec2 pixels) {
    int w = 0, h = 0;
    SDL_QueryTexture(textures->Get(card, pixels).texture, nullptr, nullptr, &w, &h);
    textures->EndFrame();
    return {w, h};
  }

  host::EngineConfig config;
  std::unique_ptr<host::Engine> engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SpriteTextures> textures;
  host::Sprite card{"Card", {100, 140}};
};

TEST_F(SpriteTexturesTest, ASpriteIsPaintedOnceAtTheWholePixelSizeItIsDrawnAt) {
  EXPECT_EQ(Drawn({47.6f, 66.4f}), std::make_pair(48, 66));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Drawn({47.6f, 66.4f}), std::make_pair(48, 66));
  EXPECT_EQ(textures->painted(), 1u);
}

TEST_F(SpriteTexturesTest, AGrowingCardIsPaintedAtFewSizesAndSharpOnceItSettles) {
  Drawn({100, 140});
  for (int i = 1; i <= 30; ++i) {
    const float s = 1 + 0.1f * i / 30;  // picked up: scaled to 1.1 over half a second
    auto [w, h] = Drawn({100 * s, 140 * s});
    EXPECT_NEAR(w, 100 * s, 100 * s / 2) << "a stand-in within a factor of two";
  }
  EXPECT_LE(textures->painted(), 5u) << "not a picture every frame";
  std::pair<int, int> settled;
  for (int i = 0; i < 10; ++i) settled = Drawn({110, 154});
  EXPECT_EQ(settled, std::make_pair(110, 154));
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
